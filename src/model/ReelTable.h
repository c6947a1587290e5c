#pragma once

// Capacity of the reel record table and the meaning of its six measurement columns.

constexpr int MAX_RECORDS = 100;
constexpr int PARAM_COUNT = 6;

constexpr int PARAM_MIN_DIAMETER = 0;
constexpr int PARAM_MAX_DIAMETER = 1;
constexpr int PARAM_CHIP_THICKNESS = 2;
constexpr int PARAM_CHIP_PITCH = 3;
constexpr int PARAM_SIDE_THICKNESS = 4;
constexpr int PARAM_FINAL_RATIO = 5;
