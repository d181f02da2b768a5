// Functions of the C library whose last bit differs between C libraries
// (glibc natively, the Windows build's runtime), written with only the
// operations IEEE 754 rounds exactly (+, -, *, /, sqrt), so that an answer is
// the same file, byte for byte, natively and as korvel.exe. They are within a
// few units in the last place of the true value.
#pragma once

namespace portable {

// The length of (x, y), without overflow or underflow for any finite input.
double Hypot(double x, double y);

// Sine and cosine of an angle in radians; exact argument reduction holds for
// |x| below about 800,000 (the angles of a drawing are a few turns at most).
double Sin(double x);
double Cos(double x);

// The angle of (x, y) in (-pi, pi], with the C library's answers for zeros
// and infinities.
double Atan2(double y, double x);

// The angle in [0, pi] whose cosine is x; NaN outside [-1, 1].
double Acos(double x);

}  // namespace portable
