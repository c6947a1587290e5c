#pragma once

// How well the outlines are found without a click: drawn photos with every hard case, share
// found, errors of the columns they give, and the time on a 24-megapixel photo against its
// decoding.

void ReportDetection();
