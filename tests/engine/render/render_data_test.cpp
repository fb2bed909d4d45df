/*
 * Checks the values that rendering works from, such as materials, textures, line shapes,
 * particles, fog and trails, without looking at a drawn picture. Most tests set fields or call
 * setters and read the answer straight back; particles and trails also need time stepped, because
 * their points are made and dropped frame by frame. Mesh renderers and outlines enter a static
 * list while they are active and enabled. RenderSettings is a single shared object, so the tests
 * that change it reset it both before and after.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/outline.h"
#include "engine/render/particle_effect.h"
#include "engine/render/render_settings.h"
#include "engine/render/texture.h"
#include "engine/render/trail_renderer.h"
#include "tests/support/headless_fixture.h"

namespace {

using engine::Color;
using testing_support::HeadlessFixture;

class RenderDataTest : public HeadlessFixture {};

TEST_F(RenderDataTest, MaterialPropertiesByNameWithFallbacks) {
    engine::Material m;
    EXPECT_EQ(m.color(), Color::White());
    // A property that was never set gives back the caller's fallback, while a texture scale
    // defaults to 1.
    EXPECT_EQ(m.GetFloat("_Surface", 3.0f), 3.0f);
    EXPECT_EQ(m.GetTextureScale("_BaseMap"), engine::Vec2{1.0f});
    // Taken before any setter runs. The later check asks only for a higher number, so setters may
    // raise it by any amount.
    const auto v = m.version();
    m.SetTextureOffset("_BaseMap", {1.0f, 0.25f});
    m.SetFloat("colorFill", 0.5f);
    m.SetColor({1, 0, 0, 1});
    m.EnableKeyword("_ALPHATEST_ON");
    m.SetShaderPassEnabled("ShadowCaster", false);
    EXPECT_GT(m.version(), v);
    EXPECT_EQ(m.mainTextureOffset(), (engine::Vec2{1.0f, 0.25f}));
    EXPECT_EQ(m.GetFloat("colorFill"), 0.5f);
    // The main colour and the named property are one value: SetColor without a name writes what is
    // read here.
    EXPECT_EQ(m.GetColor("_BaseColor"), (Color{1, 0, 0, 1}));
    EXPECT_TRUE(m.IsKeywordEnabled("_ALPHATEST_ON"));
    EXPECT_FALSE(m.GetShaderPassEnabled("ShadowCaster"));
    // Alpha testing alone does not count as transparent; moving the material to queue 3000 does.
    EXPECT_FALSE(m.IsTransparent());
    m.SetRenderQueue(3000);
    EXPECT_TRUE(m.IsTransparent());
}

TEST_F(RenderDataTest, ARenderersOwnMaterialLeavesTheSharedOneAlone) {
    auto shared = std::make_shared<engine::Material>("Wood");
    auto* a = engine::GameObject::Create("A")->AddComponent<engine::MeshRenderer>(
        engine::Mesh::Primitive(engine::PrimitiveType::kBox), shared);
    auto* b = engine::GameObject::Create("B")->AddComponent<engine::MeshRenderer>(
        engine::Mesh::Primitive(engine::PrimitiveType::kBox), shared);
    // Asking for material() gives the renderer a copy of its own, so the change reaches neither
    // the shared material nor the other renderer.
    a->material().SetColor({0, 1, 0, 1});
    EXPECT_EQ(shared->color(), Color::White());
    EXPECT_EQ(b->sharedMaterial(), shared);
    EXPECT_NE(a->sharedMaterial(), shared);
    EXPECT_EQ(&a->material(), a->sharedMaterial().get());  // made once, then kept

    // Only visible renderers are listed for drawing.
    EXPECT_EQ(engine::MeshRenderer::Visible().size(), 2u);
    // The two ways out of the list, switching off the whole object and only the component, are
    // tried on one renderer each.
    b->gameObject().SetActive(false);
    a->SetEnabled(false);
    EXPECT_TRUE(engine::MeshRenderer::Visible().empty());
}

TEST_F(RenderDataTest, TexturePixelsRoundTripAndStayInBounds) {
    engine::Texture t(4, 2, Color::Black());
    t.SetPixel(3, 1, {1, 0.5f, 0, 1});
    t.SetPixel(4, 0, {1, 1, 1, 1});  // outside: ignored
    // A channel is stored in eight bits and 0.5 x 255 is 127.5, so the value read back may be off
    // by up to one step.
    EXPECT_NEAR(t.GetPixel(3, 1).g, 0.5f, 1.0f / 255.0f);
    EXPECT_EQ(t.GetPixel(-1, 0), Color::Clear());
    // Pixels lie row by row with four bytes each. Pixel (3, 1) in a texture four wide starts at
    // byte 4 x 7 = 28, which is its red channel.
    EXPECT_EQ(t.pixels()[4 * (3 + 4 * 1)], 255);
    const auto v = t.version();
    // A 4 x 2 texture needs eight colours; a list of another length is refused and reported
    // through the result.
    EXPECT_FALSE(t.SetPixels(std::vector<Color>(3)));
    EXPECT_TRUE(t.SetPixels(std::vector<Color>(8, Color::White())));
    t.Apply();
    EXPECT_GT(t.version(), v);
    EXPECT_EQ(t.GetPixelBilinear(0.5f, 0.5f), Color::White());
    engine::RenderTexture rt(256, 128);
    EXPECT_TRUE(rt.isRenderTarget());
    EXPECT_EQ(rt.GetPixel(0, 0), Color::Clear());
}

TEST_F(RenderDataTest, LineColourAndWidthRunAlongTheLine) {
    auto* line = engine::GameObject::Create("Aim")->AddComponent<engine::LineRenderer>();
    line->SetPositionCount(2);
    line->SetPosition(1, {0, 0, 5});
    line->SetPosition(2, {9, 9, 9});  // outside: ignored
    EXPECT_EQ(line->GetPosition(1), (engine::Vec3{0, 0, 5}));
    line->startWidth = 0.2f;
    line->endWidth = 0.0f;
    // A quarter of the way from 0.2 to 0: 0.2 - 0.2 x 0.25 = 0.15.
    EXPECT_FLOAT_EQ(line->WidthAt(0.25f), 0.15f);
    // The keys are given from last to first, so the line must not depend on their order. At 0.25
    // the colour is halfway between red at 0 and green at 0.5, and beyond the last key the end
    // colour holds.
    line->colorKeys = {{1.0f, {0, 0, 1, 1}}, {0.5f, {0, 1, 0, 1}}, {0.0f, {1, 0, 0, 1}}};
    EXPECT_EQ(line->ColorAt(0.25f), (Color{0.5f, 0.5f, 0, 1}));
    EXPECT_EQ(line->ColorAt(2.0f), (Color{0, 0, 1, 1}));
    line->useWorldSpace = false;
    line->transform().SetPosition({1, 0, 0});
    // With local points, the object's position is added: (0, 0, 5) moved by (1, 0, 0).
    EXPECT_EQ(line->WorldPositions()[1], (engine::Vec3{1, 0, 5}));
}

TEST_F(RenderDataTest, ParticlesEmitLiveAndStop) {
    engine::GameObject* go = engine::GameObject::Create("Bubbles");
    go->SetActive(false);  // set up before it wakes, as a template does
    auto* fx = go->AddComponent<engine::ParticleEffect>();
    fx->settings.emissionRate = 30.0f;
    fx->settings.startLifetime = {0.5f, 0.5f};
    fx->settings.startSpeed = {2.0f, 2.0f};
    fx->settings.coneAngle = 0.0f;
    // Five particles at time 0, so they are there as soon as the object wakes, before any frame is
    // stepped.
    fx->settings.bursts = {{0.0f, 5}};
    go->SetActive(true);
    EXPECT_TRUE(fx->isPlaying());
    EXPECT_EQ(fx->particleCount(), 5);
    StepSeconds(0.4);
    // 5 from the burst and about 30 per second since; all rising straight up.
    EXPECT_NEAR(fx->particleCount(), 5 + 12, 1);
    for (const auto& p : fx->particles()) {
        EXPECT_NEAR(p.position.x, 0.0f, 1e-4f);
        EXPECT_GT(p.position.y, 0.0f);
        EXPECT_LE(p.color.a, 1.0f);
    }
    // A plain Stop ends the emission but lets living particles finish. 0.6 s is longer than their
    // lifetime, so then the effect is no longer alive.
    fx->Stop();
    StepSeconds(0.6);
    EXPECT_EQ(fx->particleCount(), 0);
    EXPECT_FALSE(fx->isAlive());
    fx->settings.maxParticles = 3;
    // The cap applies to direct emission too: ten are asked for and three fit.
    fx->Emit(10);
    EXPECT_EQ(fx->particleCount(), 3);
    // With true the living particles go at once, without waiting for their lifetimes.
    fx->Stop(true);
    EXPECT_EQ(fx->particleCount(), 0);
}

TEST_F(RenderDataTest, FogCoversByDistanceOnlyWhenOn) {
    engine::RenderSettings::Reset();
    engine::RenderSettings& s = engine::RenderSettings::Current();
    EXPECT_FALSE(s.fog);
    EXPECT_EQ(s.FogFactor(1000.0f), 0.0f);
    s.fog = true;
    s.fogStartDistance = 10.0f;
    s.fogEndDistance = 30.0f;
    EXPECT_EQ(s.FogFactor(5.0f), 0.0f);
    // Linear fog gives (20 - 10) / (30 - 10) = 0.5, and is held at 0 before the start and at 1
    // past the end.
    EXPECT_FLOAT_EQ(s.FogFactor(20.0f), 0.5f);
    EXPECT_EQ(s.FogFactor(50.0f), 1.0f);
    s.fogMode = engine::FogMode::kExponential;
    // For the exponential mode only the direction is checked: farther away means more fog.
    EXPECT_GT(s.FogFactor(50.0f), s.FogFactor(10.0f));
    engine::RenderSettings::Reset();
}

// Surface 10 m up, deep values from 40 m down: the fog and light a camera sees at each height.
TEST_F(RenderDataTest, UnderwaterFogAndLightBlendFromTheSurfaceToTheDeep) {
    engine::RenderSettings::Reset();
    engine::RenderSettings& s = engine::RenderSettings::Current();
    s.fogColor = Color(0.0f, 0.4f, 0.6f);
    s.fogStartDistance = 5.0f;
    s.fogEndDistance = 60.0f;
    s.underwater.surfaceHeight = 10.0f;
    s.underwater.deepAt = 40.0f;
    s.underwater.deepFogColor = Color(0.0f, 0.0f, 0.2f);
    s.underwater.deepFogEnd = 20.0f;
    s.underwater.deepLight = 0.2f;
    struct Case {
        float height;
        float share, blue, fogEnd, light;
    };
    for (const Case& c : {Case{30.0f, 0.0f, 0.6f, 60.0f, 1.0f},  // above the surface
                          Case{10.0f, 0.0f, 0.6f, 60.0f, 1.0f},  // at it
                          Case{-10.0f, 0.5f, 0.4f, 40.0f, 0.6f},
                          Case{-30.0f, 1.0f, 0.2f, 20.0f, 0.2f},      // at the deep
                          Case{-500.0f, 1.0f, 0.2f, 20.0f, 0.2f}}) {  // far below it
        // For height -10 the depth is 20 of 40 m, a share of 0.5. Blue is then halfway from 0.6 to
        // 0.2, the fog end halfway from 60 to 20, and the light halfway from 1 to 0.2.
        const engine::UnderwaterLight at = s.UnderwaterAt(c.height);
        EXPECT_FLOAT_EQ(s.DepthShare(c.height), c.share) << c.height;
        EXPECT_NEAR(at.fogColor.b, c.blue, 1e-5f) << c.height;
        EXPECT_NEAR(at.fogEndDistance, c.fogEnd, 1e-4f) << c.height;
        EXPECT_NEAR(at.light, c.light, 1e-5f) << c.height;
    }
    // Data that would end the fog before it starts, or put the deep at the surface, still give
    // a fog that covers by distance and a depth that stays in range.
    s.underwater.deepFogEnd = 1.0f;
    EXPECT_GT(s.UnderwaterAt(-100.0f).fogEndDistance, s.fogStartDistance);
    s.underwater.deepAt = 0.0f;
    // With no distance between surface and deep there is nothing to blend over, so the share jumps
    // from 0 above the surface to 1 below it.
    EXPECT_EQ(s.DepthShare(9.0f), 1.0f);
    EXPECT_EQ(s.DepthShare(11.0f), 0.0f);
    engine::RenderSettings::Reset();
}

// Both the object and the component start switched on, so a new outline is listed without any
// further call.
TEST_F(RenderDataTest, AnOutlineIsListedOnlyWhileOn) {
    auto* outline = engine::GameObject::Create("Cash")->AddComponent<engine::Outline>();
    EXPECT_EQ(engine::Outline::Visible().size(), 1u);
    outline->SetEnabled(false);
    EXPECT_TRUE(engine::Outline::Visible().empty());
}

}  // namespace

namespace {

TEST_F(RenderDataTest, ATrailFollowsItsObjectAndForgetsOldPoints) {
    engine::GameObject* go = engine::GameObject::Create("Shot");
    auto* trail = go->AddComponent<engine::TrailRenderer>();
    // Points live for 0.1 s, and a new one is laid only after moving at least 0.5 from the last.
    trail->time = 0.1f;
    trail->minVertexDistance = 0.5f;
    StepFrames(1);
    EXPECT_EQ(trail->positionCount(), 1);
    go->transform().SetPosition({0.2f, 0, 0});
    StepFrames(1);
    EXPECT_EQ(trail->positionCount(), 1);  // not far enough for a new point
    go->transform().SetPosition({1, 0, 0});
    StepFrames(1);
    // One unit from the point laid at the origin, since the small step to 0.2 left no point
    // behind.
    EXPECT_EQ(trail->positionCount(), 2);
    StepSeconds(0.2);  // standing still: the old points fall off, the newest one stays
    EXPECT_EQ(trail->positionCount(), 1);
    EXPECT_EQ(trail->GetPosition(0), engine::Vec3(1, 0, 0));
    // Clear also drops the newest point, which ageing leaves in place.
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
}

}  // namespace
