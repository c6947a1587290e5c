#pragma once

// Two concentric circles of one plane, photographed by any camera, tilted and close: their
// outlines are two conics from which the ratio of the circles' radii follows exactly, whatever
// the perspective. With Q1 and Q2 the conics' matrices, Q1⁻¹Q2 has the eigenvalues μ, μ and
// μ·k², k being the ratio of the radii; its distinct eigenvector is the circles' centre. A
// distant camera's outlines are similar ellipses, where k is also the ratio of the major axes.

#include "OutlineFit.h"

#include <optional>

// The radius of the circle seen as `other` over that of the circle seen as `reference`; not a
// number for a degenerate reference outline.
double PlaneRadiusRatio(const Outline &reference, const Outline &other);

// Where the two circles' common centre lies in the photo: under perspective not the centre of
// either outline. Nothing for degenerate outlines.
std::optional<Point> ConcentricCentre(const Outline &reference, const Outline &other);
