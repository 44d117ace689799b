/*
 * Checks CSparkKitInstance's emitter with no scene. It emits only while active, particles die at
 * the end of their lifetime, the second SetActive argument makes a change take effect at once,
 * Release clears everything, and one long step cannot push the count past a ceiling.
 */
#include <gtest/gtest.h>

#include "SparkKit/CSparkKitInstance.h"

namespace
{
// The emitter's own rules need no scene: a system not yet built emits too.
TEST(CSparkKitInstanceTest, EmitsAtItsRateWhileActiveAndParticlesLiveTheirLifetime)
{
    CSparkKitInstance spark;
    EXPECT_EQ(spark.GetType(), OBJECT_SPARKKIT);
    spark.Update(0.5f);
    EXPECT_EQ(spark.GetParticleCount(), 0) << "inactive at first";

    spark.SetActive(true, false);
    spark.Update(0.5f);
    // Ten particles in 0.5 s is a rate of 20 per second; the next 0.25 s adds 5, making 15.
    EXPECT_EQ(spark.GetParticleCount(), 10);
    spark.Update(0.25f);
    EXPECT_EQ(spark.GetParticleCount(), 15);
    spark.Update(0.75f);
    // 0.75 s at 20 per second adds 15, and with the first ten gone, the five from the last step
    // plus these make 20.
    EXPECT_EQ(spark.GetParticleCount(), 20) << "the first ten reached their lifetime, fifteen came";

    spark.SetActive(false, false);
    EXPECT_FALSE(spark.IsActive());
    EXPECT_EQ(spark.GetParticleCount(), 20) << "switching off lets the live ones die out";
    spark.Update(1.0f);
    EXPECT_EQ(spark.GetParticleCount(), 0);
}

TEST(CSparkKitInstanceTest, ABurstActsAtOnce)
{
    CSparkKitInstance spark;
    spark.SetActive(true, true);
    // Switching on with the burst flag adds ten particles with no Update; switching off the same
    // way removes them all.
    EXPECT_EQ(spark.GetParticleCount(), 10);
    spark.SetActive(false, true);
    EXPECT_EQ(spark.GetParticleCount(), 0);
}

TEST(CSparkKitInstanceTest, ReleaseSwitchesOffAndClears)
{
    CSparkKitInstance spark;
    spark.SetActive(true, true);
    spark.Release();
    EXPECT_FALSE(spark.IsActive());
    EXPECT_EQ(spark.GetParticleCount(), 0);
    EXPECT_EQ(spark.GetNode(), nullptr);
}

TEST(CSparkKitInstanceTest, ALongFrameCannotFloodTheSystem)
{
    CSparkKitInstance spark;
    spark.SetActive(true, false);
    spark.Update(0.9f);
    spark.Update(1e6f);
    // After 0.9 s of normal emission, a step of a million seconds still leaves exactly 1000 live
    // particles.
    EXPECT_EQ(spark.GetParticleCount(), 1000);
}
}
