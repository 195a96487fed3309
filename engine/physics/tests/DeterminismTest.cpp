// Same inputs, same bits: a small match scene hashed after a few hundred steps.
#include "engine/physics/tests/WorldTestHelpers.h"

#include <cstdint>
#include <cstring>

namespace engine::test {
namespace {

// Folds in the float's 32 bits at once, so even a difference in the last bit, or between 0 and -0,
// changes the hash.
std::uint64_t mix(std::uint64_t h, float v) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return (h ^ bits) * 1099511628211ull; // FNV-1a step
}

std::uint64_t mix(std::uint64_t h, const glm::vec3& v) { return mix(mix(mix(h, v.x), v.y), v.z); }

// Builds a new world on each call and draws all its randomness from the seed, so nothing carries
// over from one run to the next.
std::uint64_t runMatch(std::uint32_t seed, int steps) {
    PhysicsWorld world;
    PhysicsBody* floor = world.createBody(BodyKind::Static);
    floor->addShape(ShapeDesc::box({30.0f, 1.0f, 20.0f}, {0.0f, -0.5f, 0.0f}), material(0.6f, 0.6f, 0.0f));
    for (int side = -1; side <= 1; side += 2) {
        PhysicsBody* wall = world.createBody(BodyKind::Static, {static_cast<float>(side) * 12.0f, 1.0f, 0.0f});
        wall->addShape(ShapeDesc::box({1.0f, 2.0f, 20.0f}), material(0.2f, 0.2f, 0.5f));
        PhysicsBody* side2 = world.createBody(BodyKind::Static, {0.0f, 1.0f, static_cast<float>(side) * 8.0f});
        side2->addShape(ShapeDesc::box({24.0f, 2.0f, 1.0f}), material(0.2f, 0.2f, 0.5f));
    }
    std::vector<PhysicsBody*> movers;
    for (int i = 0; i < 4; ++i) {
        PhysicsBody* t = world.createBody(BodyKind::Dynamic, {-6.0f + 4.0f * static_cast<float>(i), 0.0f, 0.0f});
        t->setMass(100.0f);
        t->setDrag(3.0f);
        t->setAngularDrag(0.5f);
        t->setAngularFactor({0.0f, 1.0f, 0.0f});
        // The foot sphere reaches down to y 0, while the capsule spans 0.2 to 1.6, so a character
        // stands on the sphere.
        t->addShape(ShapeDesc::sphere(0.3f, {0.0f, 0.3f, 0.0f}), material(0.6f, 0.1f, 0.0f));
        t->addShape(ShapeDesc::capsule(0.6f, 1.4f, 1, {0.0f, 0.9f, 0.0f}), material(0.25f, 0.5f, 0.2f));
        movers.push_back(t);
    }
    PhysicsBody* ball = world.createBody(BodyKind::Dynamic, {0.0f, 0.5f, 2.0f});
    ball->setMass(25.0f);
    ball->setDrag(1.1f);
    ball->setAngularDrag(0.35f);
    ball->setMaxAngularVelocity(20.0f);
    ball->addShape(ShapeDesc::sphere(0.5f), material(0.4f, 0.4f, 0.6f));
    // The ball goes in last: the loop below drives movers 0 to 3 only, but the final hash covers
    // all five.
    movers.push_back(ball);

    std::uint32_t state = seed;
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777216.0f; // [0, 1)
    };
    std::uint64_t hash = 1469598103934665603ull;
    for (int s = 0; s < steps; ++s) {
        // The characters draw in a fixed order, and the ball's poses feed back into the pushes, so
        // a small difference grows over the steps.
        for (int i = 0; i < 4; ++i) {
            PhysicsBody* t = movers[static_cast<std::size_t>(i)];
            if (next() < 0.5f) {
                t->addTorque({0.0f, 1.0f, 0.0f}, ForceMode::VelocityChange);
            } else {
                const glm::vec3 toBall = ball->position() - t->position();
                // The added 0.01 leaves y at 0.01 whatever the offset, so the vector is never zero
                // and normalize() cannot give NaN.
                t->addForce(glm::normalize(glm::vec3(toBall.x, 0.0f, toBall.z) + glm::vec3(0.01f)) * 40.0f,
                            ForceMode::Acceleration);
            }
        }
        if (next() < 0.05f) {
            // Braces evaluate their elements from left to right, so x takes the first draw and z
            // the second; as plain function arguments the order could vary between compilers.
            ball->addForce({next() * 200.0f - 100.0f, 0.0f, next() * 200.0f - 100.0f}, ForceMode::Impulse);
        }
        world.step(kDt);
        // The number of contact events goes in after every step, so a passing difference shows
        // even if the final poses agree.
        hash = mix(hash, static_cast<float>(world.contactEvents().size()));
    }
    for (const PhysicsBody* b : movers) {
        hash = mix(mix(mix(hash, b->position()), b->velocity()), b->angularVelocity());
    }
    return hash;
}

TEST(Determinism, SameInputsGiveTheSameBits) {
    const std::uint64_t first = runMatch(7u, 400);
    EXPECT_EQ(runMatch(7u, 400), first);
    EXPECT_EQ(runMatch(7u, 400), first);
    // A hash that ignored the match would pass the two checks above; another seed must give
    // another value.
    EXPECT_NE(runMatch(8u, 400), first) << "the hash does see the simulation";
}

} // namespace
} // namespace engine::test
