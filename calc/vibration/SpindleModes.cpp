#include "calc/vibration/SpindleModes.h"

#include "calc/vibration/RootBracket.h"

#include <cmath>
#include <numbers>

namespace vibration {

namespace {

// The two conditions at the free nose for the state z there: the bending
// moment balances the inertia couple, the shear the inertia force.
std::array<double, 2> NoseConditions(const ScaledModel& s, double omega, const State& z)
{
    return {z[2] - s.inertia * omega * z[1], z[3] + s.mass * omega * z[0]};
}

double Det(const std::array<double, 2>& u, const std::array<double, 2>& v)
{
    return u[0] * v[1] - u[1] * v[0];
}

State Column(const Matrix4& t, int j) { return {t[0][j], t[1][j], t[2][j], t[3][j]}; }

Matrix4 Product(const Matrix4& x, const Matrix4& y)
{
    Matrix4 r{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r[i][j] = x[i][0] * y[0][j] + x[i][1] * y[1][j] + x[i][2] * y[2][j] + x[i][3] * y[3][j];
    return r;
}

// The span's transfer and the nose's conditions at beta for the rear end's
// states that carry w, w' and a unit shear (a0, b0, e), and for a unit shear
// at the front support (g): what the frequency determinant and the count of
// modes below beta are both formed from.
struct NoseTransfer {
    Matrix4 t1; // rear end to front support
    std::array<double, 2> a0, b0, e, g;
};

NoseTransfer NoseTransferAt(const ScaledModel& s, double beta)
{
    const double omega = beta * beta * beta * beta;
    const Matrix4 t1 = TransferMatrix(s.front, beta);
    const Matrix4 t2 = TransferMatrix(1 - s.front, beta);
    const Matrix4 p = Product(t2, t1);
    return {t1, NoseConditions(s, omega, Column(p, 0)), NoseConditions(s, omega, Column(p, 1)),
            NoseConditions(s, omega, Column(p, 3)), NoseConditions(s, omega, Column(t2, 3))};
}

} // namespace

double FrequencyDeterminant(const ScaledModel& s, double beta)
{
    // The rear end carries (w, w', 0, -k2 w); the front spring takes k1 w(a)
    // from the shear. Each spring is a rank-one change, so the determinant is
    // D00 + k1 D10 + k2 D01 + k1 k2 D11 with the k1^2 terms exactly zero: the
    // four parts are formed apart and never cancel against the springs.
    const auto [t1, a0, b0, e, g] = NoseTransferAt(s, beta);
    const std::array<double, 2> a2 = {-e[0], -e[1]};
    const double h1 = t1[0][0], h2 = t1[0][1], h4 = t1[0][3];
    const double d00 = Det(a0, b0);
    const double d10 = -h1 * Det(g, b0) - h2 * Det(a0, g);
    const double d01 = Det(a2, b0);
    const double d11 = h4 * Det(g, b0) - h2 * Det(a2, g);
    return d00 + s.k1 * d10 + s.k2 * d01 + s.k1 * s.k2 * d11;
}

namespace {

// Wittrick-Williams for the beam without its supports: the negative pivots of
// the dynamic stiffness of the nodes (rear end, front support, nose) plus each
// member's own clamped-end frequencies below beta. Its two rigid-body modes are
// below any beta > 0, its first elastic mode above beta = 1.875 (the limit of
// an infinitely heavy nose): below 1 the count is 2 without rounding.
int FreeBeamCountBelow(const ScaledModel& s, double beta)
{
    if (beta < 1)
        return 2;
    const bool overhang = s.front < 1;
    const int n = overhang ? 6 : 4;
    double k[6][6] = {};
    const auto add = [&](const Matrix4& m, int first) {
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                k[first + i][first + j] += m[i][j];
    };
    add(MemberDynamicStiffness(s.front, beta), 0);
    int count = ClampedMemberCount(s.front, beta);
    if (overhang) {
        add(MemberDynamicStiffness(1 - s.front, beta), 2);
        count += ClampedMemberCount(1 - s.front, beta);
    }
    const double omega = beta * beta * beta * beta;
    k[n - 2][n - 2] -= s.mass * omega;
    k[n - 1][n - 1] -= s.inertia * omega;
    for (int i = 0; i < n; ++i) {
        double pivot = k[i][i];
        if (pivot < 0)
            ++count;
        if (pivot == 0)
            pivot = 1e-300;
        for (int r = i + 1; r < n; ++r) {
            const double f = k[r][i] / pivot;
            for (int c = i + 1; c < n; ++c)
                k[r][c] -= f * k[i][c];
        }
    }
    return count;
}

} // namespace

int CountBelow(const ScaledModel& s, double beta)
{
    // The supports are a positive rank-two change D = diag(k2, k1) of the free
    // beam, so the count drops from the free beam's by the negative
    // eigenvalues of D^-1 + H, H the free beam's receptance at the two
    // supports. H comes from the transfer matrices, which keep near-rigid
    // motion exact: no spring, however soft, is lost beside the beam's
    // stiffness as it would be in the nodes' dynamic stiffness.
    const int free = FreeBeamCountBelow(s, beta);
    if (s.k1 == 0 && s.k2 == 0)
        return free;
    const auto [t1, a0, b0, e, g] = NoseTransferAt(s, beta);
    const double d00 = Det(a0, b0);
    const double h1 = t1[0][0], h2 = t1[0][1];
    // A unit force at the rear end, then at the front support: (w0, w0') from the nose's conditions.
    const std::array<double, 2> rearForce = {-e[0], -e[1]}, frontForce = {-g[0], -g[1]};
    const double w0r = Det(rearForce, b0) / d00;
    const double w0f = Det(frontForce, b0) / d00, t0f = Det(a0, frontForce) / d00;
    const double hRear = w0r, hCross = w0f, hFront = h1 * w0f + h2 * t0f;
    int negative;
    if (s.k1 == 0)
        negative = 1 / s.k2 + hRear < 0 ? 1 : 0;
    else if (s.k2 == 0)
        negative = 1 / s.k1 + hFront < 0 ? 1 : 0;
    else {
        const double x = 1 / s.k2 + hRear, z = 1 / s.k1 + hFront;
        const double det = x * z - hCross * hCross;
        negative = det < 0 ? 1 : (x < 0 ? 2 : 0);
    }
    return free - negative;
}

NaturalFrequencies NaturalFrequenciesOf(const SpindleModel& model)
{
    const ScaledModel s = ScaleOf(model);
    NaturalFrequencies result;
    result.rigidModes = (s.k1 == 0 ? 1 : 0) + (s.k2 == 0 ? 1 : 0);
    const auto count = [&](double beta) { return CountBelow(s, beta); };
    const auto det = [&](double beta) { return FrequencyDeterminant(s, beta); };
    const std::array<double, kModeCount> betas = LowestRoots<kModeCount>(count, det, result.rigidModes);
    for (int k = 0; k < kModeCount; ++k)
        result.hertz[k] =
            k < result.rigidModes ? 0 : betas[k] * betas[k] * s.omegaScale / (2 * std::numbers::pi);
    return result;
}

} // namespace vibration
