// Plane geometry on doubles. Angles are degrees unless the name says radians.
// The angle constants rest on pi taken as 3.14159265358979; the construction's
// results depend on exactly these values.
#pragma once

void SwapReal(double& a, double& b);
void RotatePoint(double px, double py, double cx, double cy, double ang, double& outX, double& outY);
double VecAngleRad(double dx, double dy);
double VecAngleDeg(double dx, double dy);
double PointDist(double x1, double y1, double x2, double y2);
bool SameReal(double a, double b);
