// Random user sessions on the main window: seeded sequences of what a user can do (typing any text into
// an enabled edit box or the core list, clicking, picking, saving, loading, adding and removing cores,
// closing or ending by a signal and starting again), and of what happens around the window (a second
// program adding and removing cores in the same folder, files made read-only or unreadable), with the
// window's invariants checked after every single action; among them, that the catalogue file always
// holds exactly the union of the changes that completed. Written
// against DialogHarness only, so the same sessions run on the in-memory controls and on the real widgets.
//
// The suite runs a few fixed seeds by default. These environment variables make a longer run:
//   QUANDEL_SESSION_SEEDS      how many seeds (default 4)
//   QUANDEL_SESSION_FIRST_SEED the first seed (default 1); the seeds follow one after another
//   QUANDEL_SESSION_ACTIONS    actions per seed (default 1000)
//   QUANDEL_SESSION_TRACE      when set, every action is printed as it runs (to replay a failure)
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/dialog_harness.h"

namespace quandel::testing {

// What a run did, for the report at its end.
struct SessionFigures {
  long long actions = 0;
  long long seeds = 0;
  long long starts = 0;              // window openings, the first of each seed included
  long long completedCalculations = 0;
  long long coresAdded = 0;
  long long coresRemoved = 0;
  long long saves = 0;
  long long loads = 0;               // loads that took a record over
  long long failedWrites = 0;
  long long otherChanges = 0;        // cores added or removed by the second program on the folder
  long long refusedChanges = 0;      // additions and removals refused (file protected, unreadable, write failed)
  long long alreadyRemoved = 0;      // removals of a core the second program had removed
  long long signalEnds = 0;          // windows ended by SIGTERM, SIGHUP or SIGINT
  long long restoredFromFile = 0;    // loads whose core was missing, taken from the design file
  long long messages = 0;
  long long brokenSeeds = 0;         // seeds stopped by a broken invariant

  SessionFigures& operator+=(const SessionFigures& other);
};

// Runs `actions` random actions with `seed` in a fresh temporary folder. A broken invariant is reported
// as a test failure naming the seed, the action and the last actions before it, and ends the run.
SessionFigures RunRandomSession(const HarnessFactory& factory, std::uint64_t seed, long long actions);

class RandomSessions : public ::testing::TestWithParam<HarnessFactory> {};

}  // namespace quandel::testing
