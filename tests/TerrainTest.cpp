// The stand-in's terrain as the plug-in's own functions ask it: the ground's height and slope, the
// interiors, the rivers' water and the game's own scenario points.

#include "sim/Terrain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>

#include "sim/Sim.h"
#include "world/EntityNatives.h"
#include "world/GroundNatives.h"
#include "world/TaskNatives.h"

namespace {

using sedrin::Vector3;
using sedrin::WaterTest;

// Every staged feature below is centred on this spot.
constexpr Vector3 groundSpot{100.0f, 200.0f, 0.0f};  // feet on the flat ground
// An area of 4 m by 4 m about the groundSpot.
constexpr sim::MapArea aroundGroundSpot{98.0f, 198.0f, 102.0f, 202.0f};

Vector3 nearSpot(float x, float y, float z) {
    return {groundSpot.x + x, groundSpot.y + y, z};
}

// Each case stages one feature, stands the player on the ground below the asking point, then
// checks the ground, interior, water and scenario-point natives against the expected answers.
TEST(Terrain, AnswersTheGroundWaterInteriorsAndPointsStaged) {
    // Degrees to radians: one metre uphill on a 20 degree slope lies tan 20 = sin20 / cos20, about
    // 0.364 m, above the centre, and the slope's normal leans away from the rise.
    const float sin20 = std::sin(20.0f * 3.14159265f / 180.0f);
    const float cos20 = std::cos(20.0f * 3.14159265f / 180.0f);
    struct Case {
        const char* what;
        std::function<void(sim::Terrain&)> stage;
        Vector3 from;  // where the natives are asked; the player's feet are on the ground below
        bool found;
        float z;
        Vector3 normal;
        // These defaults describe dry open ground with no scenario point, so most cases list only
        // the fields that differ.
        bool outside = true;
        WaterTest water = WaterTest::Nothing;
        bool inWater = false;
        bool gamePoint = false;  // a scenario point within 1.5 m of the feet
    };
    // The area spans y from 198 to 202, so nearSpot(0, 2.5, ...) at y 202.5 lies just beyond a
    // step or river staged there. The asking heights sit above the expected ground, except in the
    // cases meant to ask from below the ground, from inside a step or from under the water.
    const Case cases[] = {
        {"flat by default", [](sim::Terrain&) {}, nearSpot(0, 0, 1), true, 0.0f, {0, 0, 1}},
        {"asked from below the ground", [](sim::Terrain&) {}, nearSpot(0, 0, -0.1f), false, 0, {}},
        {"a slope of 20 degrees rising to +y, a metre uphill of its centre",
         [](sim::Terrain& t) { t.addSlope(aroundGroundSpot, 20.0f, 0.0f); },
         nearSpot(0, 1, 1),
         true,
         sin20 / cos20,
         {0, -sin20, cos20}},
        {"the same slope rising to -x (yaw 90)",
         [](sim::Terrain& t) { t.addSlope(aroundGroundSpot, 20.0f, 90.0f); },
         nearSpot(-1, 0, 1),
         true,
         sin20 / cos20,
         {sin20, 0, cos20}},
        {"a step 0.3 m up",
         [](sim::Terrain& t) { t.addStep(aroundGroundSpot, 0.3f); },
         nearSpot(0, 0, 1.3f),
         true,
         0.3f,
         {0, 0, 1}},
        {"beside the step",
         [](sim::Terrain& t) { t.addStep(aroundGroundSpot, 0.3f); },
         nearSpot(0, 2.5f, 1),
         true,
         0.0f,
         {0, 0, 1}},
        {"inside the step's top",
         [](sim::Terrain& t) { t.addStep(aroundGroundSpot, 0.3f); },
         nearSpot(0, 0, 0.2f),
         false,
         0,
         {}},
        {"a step staged over a slope lies on it",
         [](sim::Terrain& t) {
             // The slope's height at its centre, groundSpot, is 0, so the step's top in the
             // smaller area is expected at 0.5 with a flat normal, not tilted by the slope.
             t.addSlope(aroundGroundSpot, 20.0f, 0.0f);
             t.addStep({99, 199, 101, 201}, 0.5f);
         },
         nearSpot(0, 0, 1.5f),
         true,
         0.5f,
         {0, 0, 1}},
        {"in a shallow river, wading",
         [](sim::Terrain& t) { t.addRiver(aroundGroundSpot, -0.6f, -0.2f); },
         nearSpot(0, 0, 0.4f),
         true,
         -0.6f,
         {0, 0, 1},
         true,
         WaterTest::Water,
         true},
        {"on the river's bank",
         [](sim::Terrain& t) { t.addRiver(aroundGroundSpot, -0.6f, -0.2f); },
         nearSpot(0, 2.5f, 1),
         true,
         0.0f,
         {0, 0, 1}},
        {"asked from under the river's surface",
         [](sim::Terrain& t) { t.addRiver(aroundGroundSpot, -0.6f, -0.2f); },
         nearSpot(0, 0, -0.3f),
         true,
         -0.6f,
         {0, 0, 1},
         true,
         WaterTest::Nothing,
         true},
        {"in a house",
         [](sim::Terrain& t) { t.addInterior(aroundGroundSpot); },
         nearSpot(0, 0, 1),
         true,
         0.0f,
         {0, 0, 1},
         false},
        {"a campfire seat of the game's 1.4 m away",
         [](sim::Terrain& t) { t.addGamePoint(nearSpot(1.4f, 0, 0)); },
         nearSpot(0, 0, 1),
         true,
         0.0f,
         {0, 0, 1},
         true,
         WaterTest::Nothing,
         false,
         true},
        {"a campfire seat of the game's 1.6 m away",
         [](sim::Terrain& t) { t.addGamePoint(nearSpot(1.6f, 0, 0)); },
         nearSpot(0, 0, 1),
         true,
         0.0f,
         {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh Sim for each case, so no feature staged for one case carries into the next.
        sim::Sim sim;
        c.stage(sim.world.terrain);
        // The feet take the terrain's own ground height below the asking point, and pedRootHeight
        // lifts the player's root above them, so the water and scenario checks see a player
        // standing there.
        const Vector3 feet{c.from.x, c.from.y, sim.world.terrain.groundAt(c.from).z};
        sim.world.placePlayer({feet.x, feet.y, feet.z + sim::pedRootHeight}, 0.0f);

        const sedrin::GroundAnswer ground = sedrin::groundBelow(c.from);
        EXPECT_EQ(ground.found, c.found);
        if (c.found) {
            EXPECT_NEAR(ground.z, c.z, 1e-5f);
            EXPECT_NEAR(ground.normal.x, c.normal.x, 1e-5f);
            EXPECT_NEAR(ground.normal.y, c.normal.y, 1e-5f);
            EXPECT_NEAR(ground.normal.z, c.normal.z, 1e-5f);
        } else {
            // A miss must leave z as NaN and the normal zero, showing the native wrote neither.
            EXPECT_TRUE(std::isnan(ground.z)) << "nothing written";
            EXPECT_EQ(ground.normal, Vector3{}) << "nothing written";
        }
        EXPECT_EQ(sedrin::collisionIsOutside(c.from), c.outside);
        EXPECT_EQ(sedrin::testForWaterBelow(c.from), c.water);
        EXPECT_EQ(sedrin::entityIsInWater(sim.world.playerHandle), c.inWater);
        // The radius of 1.5 m is what splits the campfire seats at 1.4 m and 1.6 m.
        EXPECT_EQ(sedrin::scenarioExistsInArea(feet, 1.5f, sim.world.playerHandle), c.gamePoint);
    }
}

// The water probe writes the surface's height where it meets water, and nothing elsewhere.
TEST(Terrain, WaterProbeWritesTheSurfacesHeight) {
    sim::Sim sim;
    sim.world.terrain.addRiver(aroundGroundSpot, -0.6f, -0.2f);
    // The first point is above the river's centre, the second 0.5 m past its edge.
    for (const Vector3 from : {nearSpot(0, 0, 1), nearSpot(0, 2.5f, 1)}) {
        float height = 7.0f;
        // Height is preset to 7 as a sentinel: a return of 1 must have written the surface's
        // height of -0.2, and any other return must leave the 7.
        const int test = sedrin::call(sedrin::native::testForWaterBelow, from, 0, &height);
        EXPECT_EQ(height, test == 1 ? -0.2f : 7.0f) << "test " << test;
    }
}

// Props are not the map's ground: the ground below a wagon's floor is the map's under it.
TEST(Terrain, PropsAreNotGround) {
    sim::Sim sim;
    // The wagon's box is 1.2 m tall, so asking from 2.2 m is above its top, yet the answer is
    // still the map's ground at 0.
    sim.world.spawnProp("p_wagon01x", groundSpot, 0.0f, sim::restingBox(2.0f, 4.0f, 1.2f));
    const sedrin::GroundAnswer ground = sedrin::groundBelow(nearSpot(0, 0, 2.2f));
    EXPECT_TRUE(ground.found);
    EXPECT_EQ(ground.z, 0.0f);
}

// A point a script made counts as a scenario point about a groundSpot while it lives, as the game's
// own do.
TEST(Terrain, ScenarioPointsMadeByScriptsCountWhileTheyLive) {
    sim::Sim sim;
    // Made 1 m from groundSpot, inside the 1.5 m radius; a non-zero handle means it was created.
    const int point = sedrin::createScenarioPoint(1, nearSpot(1.0f, 0, 0), 0.0f);
    ASSERT_NE(point, 0);
    EXPECT_TRUE(sedrin::scenarioExistsInArea(groundSpot, 1.5f, sim.world.playerHandle));
    sedrin::deleteScenarioPoint(point);
    EXPECT_FALSE(sedrin::scenarioExistsInArea(groundSpot, 1.5f, sim.world.playerHandle));
}

TEST(Terrain, APlaneThatDoesNotFaceUpIsRefused) {
    sim::Terrain terrain;
    // A plane is refused with invalid_argument both when its normal is horizontal and when it
    // points down.
    EXPECT_THROW(terrain.addPlane(aroundGroundSpot, groundSpot, {0, 1, 0}), std::invalid_argument);
    EXPECT_THROW(terrain.addPlane(aroundGroundSpot, groundSpot, {0, 0, -1}), std::invalid_argument);
}

}  // namespace
