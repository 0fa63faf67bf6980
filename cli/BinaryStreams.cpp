// Windows' C library translates "\n" to "\r\n" on standard streams opened in
// text mode, and stops reading at a Ctrl+Z; the program needs the bytes as
// they are. Elsewhere the streams are binary already.

#include "cli/ByteStreams.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

void UseBinaryStandardStreams()
{
#ifdef _WIN32
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
}
