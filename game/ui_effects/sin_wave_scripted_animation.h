#pragma once
// SinWaveScriptedAnimation: sways an object's position, rotation and scale along sine waves
// around the pose it had at start. Each thread is one wave with its own speed, phase, spaces
// and per-axis amounts; threads write in order, so the last one wins for what it affects.
#include "engine/core/behaviour.h"
#include "engine/core/block_pool.h"
#include "engine/core/math.h"

namespace game {

enum class SimulationSpace { Local = 0, Global = 1 };

class SinWaveScriptedAnimation;

struct SinWaveAnimationThread {
    SinWaveScriptedAnimation* animation = nullptr;
    bool isInitialized = false;
    engine::Vec3 initialGlobalPos{0.0f};
    engine::Vec3 initialLocalPos{0.0f};
    engine::Vec3 initialGlobalRotV3{0.0f};  // Euler degrees
    engine::Vec3 initialLocalRotV3{0.0f};
    engine::Vec3 initialLocalScale{1.0f};
    float speed = 1.0f;             // cycles per second
    float offsetOfSinAngle = 0.0f;  // degrees
    float sinAngle = 0.0f;          // degrees
    float sinValue = 0.0f;          // the wave's latest value; not worked out while still

    bool isAffectingPos = false;
    SimulationSpace simulationSpaceForPosition = SimulationSpace::Local;
    float positionXTransitionMul = 1.0f;
    float positionYTransitionMul = 1.0f;
    float positionZTransitionMul = 1.0f;
    bool isAffectingRot = false;
    SimulationSpace simulationSpaceForRotation = SimulationSpace::Local;
    float rotationXTransitionMul = 1.0f;
    float rotationYTransitionMul = 1.0f;
    float rotationZTransitionMul = 1.0f;
    bool isAffectingScale = false;
    SimulationSpace simulationSpaceForScale = SimulationSpace::Local;
    float scaleXTransitionMul = 1.0f;
    float scaleYTransitionMul = 1.0f;
    float scaleZTransitionMul = 1.0f;
};

class SinWaveScriptedAnimation : public engine::Behaviour {
public:
    bool runOnStart = false;
    float masterSpeedMultiplier = 1.0f;
    float masterOffsetAngle = 0.0f;  // degrees
    // From the block pool: a fish made in play takes a freed one's room.
    engine::PooledVector<SinWaveAnimationThread> sinWaveAnimationThreads;
    bool isRunning = false;
    // Only meshes move with the object (a fish's body, a plant): while no frames are drawn the
    // waves keep their time but leave the object still.
    bool shownOnly = false;

    void Start() override;
    void Update() override;
    // Every thread remembers the object's current pose.
    void InitializeAnim();
    void StartAnim() { isRunning = true; }
    // Leaves the object where it is.
    void StopAnim() { isRunning = false; }
};

}  // namespace game
