/*
 * Drives the pacing object by hand with made-up millisecond counts, so paint timing is checked
 * without windows, real timers or waiting. Damage is painted on the damage timer while no carrier
 * runs, and on the carrier's ticks once one has started. The first tests follow the handover
 * between the two in both directions; the later ones check the pace of carried paints across
 * jitter, delays and wraps of the count.
 */
#include "widgets/damage_pacing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace widgets {
namespace {

using DamageTimer = DamagePacing::DamageTimer;

// Ticks of a carrier from startMs on, every stepMs, each with fresh damage,
// as a search gives; offsets shift single ticks early or late. Returns
// when the window painted.
std::vector<std::uint32_t> paintsAtTicks(DamagePacing& pacing, std::uint32_t startMs,
                                         std::uint32_t stepMs, int ticks,
                                         const std::vector<int>& offsets = {}) {
  std::vector<std::uint32_t> paints;
  for (int k = 0; k < ticks; ++k) {
    const int offset = offsets.empty() ? 0 : offsets[static_cast<std::size_t>(k) % offsets.size()];
    // An offset of -1 becomes 0xFFFFFFFF and the unsigned sum wraps to one millisecond less: 5000
    // + 10 - 1 gives 5009. The same wrapping lets a start near the top of the range run past it.
    const std::uint32_t now =
        startMs + static_cast<std::uint32_t>(k) * stepMs + static_cast<std::uint32_t>(offset);
    if (pacing.carrierTicked(now)) paints.push_back(now);
  }
  return paints;
}

TEST(DamagePacing, WithoutACarrierTheDamageTimerRunsWhileThereIsDamage) {
  DamagePacing pacing;
  EXPECT_TRUE(pacing.damageGathered()) << "the first damage starts the timer";
  EXPECT_FALSE(pacing.damageGathered()) << "it runs already";
  EXPECT_EQ(pacing.damageTimerFired(true), DamageTimer::paint);
  EXPECT_EQ(pacing.damageTimerFired(false), DamageTimer::stop) << "nothing gathered since";
  EXPECT_TRUE(pacing.damageGathered()) << "stopped, it starts again with new damage";
  pacing.damageTimerRefused();
  EXPECT_TRUE(pacing.damageGathered()) << "a refused timer is not taken for running";
}

TEST(DamagePacing, ACarrierTakesThePaintsOverFromTheDamageTimer) {
  DamagePacing pacing;
  ASSERT_TRUE(pacing.damageGathered());
  pacing.carrierStarted();
  EXPECT_FALSE(pacing.damageGathered()) << "damage waits for a tick";
  // Damage is reported as waiting, yet the answer is stop: a timer still running from before the
  // carrier ends at its next firing.
  EXPECT_EQ(pacing.damageTimerFired(true), DamageTimer::stop) << "the ticks paint now";
  EXPECT_FALSE(pacing.damageGathered());
  EXPECT_TRUE(pacing.carrierTicked(1000)) << "the first tick paints what waits";
}

TEST(DamagePacing, TheDamageTimerTakesOverWhatTheLastCarrierLeaves) {
  const struct {
    int carriers;
    bool damageLeft;
    bool timerStarts;
    const char* what;
  } cases[] = {
      {1, true, true, "the last carrier stops with damage unpainted"},
      {1, false, false, "nothing left to paint"},
      {2, true, false, "another carrier still ticks"},
  };
  for (const auto& [carriers, damageLeft, timerStarts, what] : cases) {
    DamagePacing pacing;
    for (int k = 0; k < carriers; ++k) pacing.carrierStarted();
    EXPECT_EQ(pacing.carrierStopped(damageLeft), timerStarts) << what;
    // With two carriers one still ticks, so the timer is told to stop even though damage is left.
    EXPECT_EQ(pacing.damageTimerFired(damageLeft),
              timerStarts ? DamageTimer::paint : DamageTimer::stop)
        << what;
  }
}

// Ticks every 10 ms, as Wine gives a 1 ms timer, paint every fourth: 25 a
// second, also when single ticks come a millisecond early or late, and on
// 15.6 ms ticks as Windows gives them.
TEST(DamagePacing, CarriedPaintsKeepTwentyFiveASecond) {
  const struct {
    std::uint32_t stepMs;
    int ticks;
    std::vector<int> offsets;
    const char* what;
  } cases[] = {
      {10, 100, {}, "ticks on time"},
      {10, 100, {0, -1, 1, 0, 1, -1, 0}, "ticks a millisecond off"},
      {16, 63, {0, -1, 0}, "ticks of about 15.6 ms"},
  };
  for (const auto& [stepMs, ticks, offsets, what] : cases) {
    DamagePacing pacing;
    pacing.carrierStarted();
    const std::vector<std::uint32_t> paints = paintsAtTicks(pacing, 5000, stepMs, ticks, offsets);
    // On-time 10 ms ticks run from 5000 to 5990 and paint at 5000, 5040 and so on to 5960, which
    // makes 25; one paint either way is allowed for the other cases.
    EXPECT_GE(paints.size(), 24u) << what;
    EXPECT_LE(paints.size(), 26u) << what;
    for (std::size_t k = 1; k < paints.size(); ++k) {
      // A gap may fall short of the interval by half a step plus one millisecond: by 6 ms at 10 ms
      // steps, by 9 ms at 16 ms steps.
      EXPECT_GE(paints[k] - paints[k - 1], DamagePacing::intervalMs - stepMs / 2 - 1) << what;
    }
  }
}

TEST(DamagePacing, ALateTickPaintsAtOnceWithoutABurstAfter) {
  DamagePacing pacing;
  pacing.carrierStarted();
  ASSERT_TRUE(pacing.carrierTicked(0));
  EXPECT_TRUE(pacing.carrierTicked(300)) << "the program was held up 300 ms";
  EXPECT_FALSE(pacing.carrierTicked(310)) << "no catching up on the paints missed";
  EXPECT_FALSE(pacing.carrierTicked(330));
  EXPECT_TRUE(pacing.carrierTicked(340));
}

TEST(DamagePacing, KeepsItsPaceAcrossTheWrapOfTheMillisecondCount) {
  DamagePacing pacing;
  pacing.carrierStarted();
  // The start lies 256 ms before the wrap: 250 ms on, the count is 0xFFFFFFFA, and the next tick
  // comes at 4.
  const std::vector<std::uint32_t> paints = paintsAtTicks(pacing, 0xFFFFFF00u, 10, 100);
  EXPECT_EQ(paints.size(), 25u);
}

// A search started again weeks after the last one paints at once, whatever
// the millisecond count did meanwhile.
TEST(DamagePacing, ANewCarrierPaintsAtOnceHoweverLongAfterTheLast) {
  DamagePacing pacing;
  pacing.carrierStarted();
  ASSERT_TRUE(pacing.carrierTicked(1000));
  ASSERT_FALSE(pacing.carrierStopped(false));
  pacing.carrierStarted();
  // More than half the counter's range has passed, so the difference read as a signed number would
  // be negative. The first tick after a fresh start has to paint without relying on the time of
  // the last paint.
  EXPECT_TRUE(pacing.carrierTicked(1000 + 0x80000000u + 100)) << "25 days later";
}

}  // namespace
}  // namespace widgets
