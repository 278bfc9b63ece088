// Regression cases: one minimal test for each fault that the random user sessions or the fuzz targets
// have found, kept after the fault is fixed so that it cannot come back. The long runs have found none
// so far.
#include <gtest/gtest.h>
