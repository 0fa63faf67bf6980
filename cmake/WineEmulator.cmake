# The Windows build's programs run here under wine64 (CTest prepends this to
# every test command that names one of our targets), with a wine prefix of the
# build folder's own, made at the first run.
find_program(VELTARON_WINE64 NAMES wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(VELTARON_WINE64)
  set(CMAKE_CROSSCOMPILING_EMULATOR
      ${PROJECT_SOURCE_DIR}/cmake/wine-run.sh ${VELTARON_WINE64} ${CMAKE_BINARY_DIR}/wineprefix)
elseif(BUILD_TESTING)
  message(FATAL_ERROR "The Windows build's tests need wine64: apt-get install wine wine64")
endif()
