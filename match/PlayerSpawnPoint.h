#pragma once
// A spawn marker on the pitch: the seat it serves and where that seat's character starts.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <vector>

class PlayerSpawnPoint : public engine::Component {
public:
    // Sorted by playerTargetIndex; markers that go away leave the list.
    static inline std::vector<engine::Ref<PlayerSpawnPoint>> registeredPositions;

    // The seat this marker serves (scene data).
    int playerTargetIndex = 0;

    glm::vec3 getSpawnPosition() const;
    glm::quat getSpawnRotation() const;

    // 1, 0 or -1 as a's index is greater, equal or smaller than b's.
    static int compare(const PlayerSpawnPoint& a, const PlayerSpawnPoint& b);

    void awake() override;
    void onDestroy() override;
    void describe(engine::FieldVisitor& f) override;
    std::string_view typeName() const override { return "PlayerSpawnPoint"; }

private:
    void registerSpawnPoint();
};
