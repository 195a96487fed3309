/*
 * Gives a physics test its own world and fills it with bodies that have no friction or bounce
 * unless the test passes another material. The helpers hand back plain pointers to what the world
 * created, and time moves on when the test asks for steps.
 */
#pragma once
// Small builders shared by the physics tests.
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

namespace engine::test {

constexpr float kDt = 0.02f;

inline PhysicMaterial material(float dynamicFriction, float staticFriction, float bounciness) {
    PhysicMaterial m;
    m.dynamicFriction = dynamicFriction;
    m.staticFriction = staticFriction;
    m.bounciness = bounciness;
    return m;
}

inline const PhysicMaterial kIce = material(0.0f, 0.0f, 0.0f);

// Angle in radians between two rotations.
inline float angleBetween(const glm::quat& a, const glm::quat& b) {
    // The absolute value is needed because q and -q are the same rotation, and the cap stops
    // rounding from pushing acos past 1 into NaN. Both inputs must be unit length: a dot of 0.7071
    // gives about 1.571, a quarter turn.
    const float d = std::min(1.0f, std::abs(glm::dot(a, b)));
    return 2.0f * std::acos(d);
}

class WorldTest : public ::testing::Test {
protected:
    // A wide floor whose top face is y = 0.
    PhysicsBody* addFloor(const PhysicMaterial& m = kIce, int layer = 0) {
        PhysicsBody* floor = world.createBody(BodyKind::Static);
        floor->setLayer(layer);
        // A height of 1 centred at y = -0.5 spans -1 to 0.
        floorShape = floor->addShape(ShapeDesc::box({2000.0f, 1.0f, 2000.0f}, {0.0f, -0.5f, 0.0f}), m);
        return floor;
    }
    PhysicsBody* addBall(const glm::vec3& at, float radius, float mass, const PhysicMaterial& m = kIce) {
        PhysicsBody* b = world.createBody(BodyKind::Dynamic, at);
        b->setMass(mass);
        b->addShape(ShapeDesc::sphere(radius), m);
        return b;
    }
    PhysicsBody* addCube(const glm::vec3& at, float size, float mass, const PhysicMaterial& m = kIce) {
        PhysicsBody* b = world.createBody(BodyKind::Dynamic, at);
        b->setMass(mass);
        b->addShape(ShapeDesc::box(glm::vec3(size)), m);
        return b;
    }
    // Fifty steps make one simulated second.
    void steps(int n) {
        for (int i = 0; i < n; ++i) {
            world.step(kDt);
        }
    }

    PhysicsWorld world;
    PhysicsShape* floorShape = nullptr;
};

} // namespace engine::test
