#pragma once

// Fitting a rim's outline to points clicked on it. A round rim photographed at an angle is an
// ellipse; seen straight on, a circle. Six or more points are fitted as an ellipse (least
// squares on the conic, constrained to ellipses), fewer as a circle (algebraic least squares,
// then refined on the true distances).

#include <optional>
#include <vector>

struct Point {
    double x = 0;
    double y = 0;
};

// An ellipse; a circle has equal semi-axes. `angle` turns the major axis from the x axis
// (radians).
struct Outline {
    Point centre;
    double semiMajor = 0;
    double semiMinor = 0;
    double angle = 0;
    bool ellipse = false; // fitted as an ellipse (six or more points), else as a circle
};

constexpr int MIN_CIRCLE_POINTS = 3;
constexpr int MIN_ELLIPSE_POINTS = 6;

enum class FitProblem {
    TooFewPoints,
    PointsOnOneLine,
    NoEllipse, // the points lie on another conic, a hyperbola or a pair of lines
};

struct OutlineFit {
    std::optional<Outline> outline; // nothing when `problem` says why
    FitProblem problem = FitProblem::TooFewPoints;
};

OutlineFit FitCircle(const std::vector<Point> &points);
OutlineFit FitEllipse(const std::vector<Point> &points);
// An ellipse from MIN_ELLIPSE_POINTS points on, else a circle.
OutlineFit FitOutline(const std::vector<Point> &points);

// Whether `point` lies inside `outline`.
bool Encloses(const Outline &outline, const Point &point);

// How far from `from` along the unit vector `direction` the ray meets `outline`, leaving it;
// nothing when it misses.
std::optional<double> OutlineAlongRay(const Outline &outline, Point from, Point direction);
// How far `point` lies from `outline`, measured along the line from the outline's centre.
double DistanceToOutline(const Outline &outline, Point point);
