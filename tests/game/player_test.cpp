// The player's character: its shields through a touch and a release, the lunge, winning at a
// win zone and dying (by a death zone or by hit points) with the cases that must do nothing,
// and the revive, which also revives the death handler.
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/math/vector.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/combat/damageable.h"
#include "game/combat/dasher.h"
#include "game/combat/death_handler.h"
#include "game/combat/player.h"
#include "game/combat/shield.h"
#include "game/combat/walker_to_position.h"
#include "game/combat/win_zone.h"
#include "tests/game/combat_world.h"
#include "tests/game/game_world.h"

namespace {

using State = game::Player::State;

// References of the form "@id" link the components to objects of this same template. Shield starts
// inactive and FullShield active, so the knight begins fully shielded. The tests rely on several
// of these numbers: 3 hit points, the aim point at height 1.5 and the joystick ratios that decide
// how strong a drag is.
constexpr const char* kKnight = R"({
  "name": "Knight", "id": "knight",
  "components": [
    {"type": "Animator", "controller": "knight_anim.json"},
    {"type": "Player", "anim": "@knight", "walker": "@knight", "joystick": "@knight",
     "aimTarget": "@aim",
     "deathHandler": "@knight", "damageable": "@knight", "normalShield": "@shield",
     "notMovingShield": "@fullShield", "dasher": "@knight", "body": "@knight"},
    {"type": "Walker", "anim": "@knight", "body": "@knight", "rotationSpeed": 10},
    {"type": "Dasher"},
    {"type": "Damageable", "initHp": 3, "hitFx": "fx.json"},
    {"type": "DeathHandler"},
    {"type": "JoystickController", "maxScreenRatio": 0.1, "deadZoneRatio": 0.02},
    {"type": "Rigidbody", "freezeRotationX": true, "freezeRotationY": true,
     "freezeRotationZ": true},
    {"type": "CapsuleCollider", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0],
     "friction": 0}
  ],
  "children": [
    {"name": "Shield", "id": "shield", "active": false, "position": [0, 1, 0.5],
     "components": [{"type": "Shield"},
                    {"type": "BoxCollider", "isTrigger": true, "size": [0.9, 0.9, 0.2]}]},
    {"name": "FullShield", "id": "fullShield", "position": [0, 1, 0.55],
     "components": [{"type": "Shield"},
                    {"type": "BoxCollider", "isTrigger": true, "size": [1.3, 2, 0.3]}]},
    {"name": "AimTarget", "id": "aim", "position": [0, 1.5, 0]}
  ]
})";

// The constructor builds a floor and a knight from JSON. Tests then drive the player through its
// input methods, by running frames, or by handing it a trigger with enter(), and check its state,
// animator, shields, the events list and the recorded feedback calls.
class PlayerTest : public ::testing::Test {
protected:
    PlayerTest() {
        // The effect and the controller are named by knight.json, so all three files are written
        // before the template is loaded.
        content.write("fx.json", R"({"name": "Spark"})");
        content.write("knight.json", kKnight);
        content.write("knight_anim.json", R"({"states": [{"name": "Idle"}], "parameters": [
            {"name": "MoveSpeed", "type": "Float"}, {"name": "IsPlaying", "type": "Bool"},
            {"name": "IsFullyBlocking", "type": "Bool"}, {"name": "IsDead", "type": "Bool"},
            {"name": "Win", "type": "Trigger"}]})");
        // Centred at -0.5 and 1 high, the floor has its top at y = 0, where the knight stands.
        world.box("Floor", {0, -0.5f, 0}, {60, 1, 60});
        const auto knight = content.assets().load<engine::Template>("knight.json");
        engine::GameObject& o = engine::instantiate(*knight, world.scene, &world.root->transform());
        player = o.getComponent<game::Player>();
        // Both callbacks append to one list, so a test sees the order of the events and also that
        // none fired twice.
        player->onDie.add(*player, [this] { events.push_back("die"); });
        player->onWin.add(*player, [this] { events.push_back("win"); });
        // Lets the components start and the body settle. The feedback is cleared afterwards so
        // that each test's expected calls begin from an empty list.
        world.frames(2);
        world.feedback.calls.clear();
    }
    game::Damageable& hp() const { return *player->damageable; }
    bool animBool(std::string_view name) const { return player->anim->GetBool(name); }
    engine::Animator& anim() const { return *player->anim; }
    game::DeathHandler& handler() const { return *player->deathHandler; }
    engine::GameObject& shield() const { return player->normalShield->gameObject(); }
    engine::GameObject& fullShield() const { return player->notMovingShield->gameObject(); }
    engine::Vec3 position() const { return player->transform().position(); }
    engine::Vec3 aim() const { return player->aimTarget->transform().position(); }
    // A trigger cube 2 units wide, centred on the position: at z = 3 it reaches from 2 to 4.
    engine::Collider& trigger(const std::string& name, engine::Vec3 position) {
        engine::GameObject& o = world.object(name, position);
        auto& box = o.addComponent<engine::BoxCollider>();
        box.isTrigger = true;
        box.size = engine::Vec3(2);
        return box;
    }
    engine::Collider& deathZone(engine::Vec3 position) {
        engine::Collider& c = trigger("Water", position);
        c.gameObject().addComponent<game::DeathZone>();
        return c;
    }
    // The spot is a child of the zone's object and gives the winning player something to walk to
    // and be parented under.
    game::WinZone& winZone(engine::Vec3 position) {
        engine::Collider& c = trigger("Goal", position);
        auto& zone = c.gameObject().addComponent<game::WinZone>();
        zone.playerTargetPosition =
            engine::Ref<engine::GameObject>(world.scene.createObject("Spot", &c.gameObject()));
        return zone;
    }
    // As the physics world delivers a trigger entry: to every live listener on the knight.
    void enter(engine::Collider& zone) {
        engine::GameObject& knight = player->gameObject();
        // Goes by index and reads the size again each round because a listener may add components:
        // winning adds a WalkerToPosition to this same object, which could invalidate an iterator.
        for (size_t i = 0; i < knight.components().size(); ++i) {
            engine::Component* c = knight.components()[i].get();
            auto* listener = dynamic_cast<engine::ContactListener*>(c);
            // Checked for each listener at its turn, so one that an earlier listener has just
            // disabled is skipped. Dying, for example, disables the player.
            if (listener && c->isActiveAndEnabled()) listener->onTriggerEnter(zone);
        }
    }

    game_test::TempContent content;
    game_test::CombatWorld world;
    // Found on the instantiated knight; the scene owns it.
    game::Player* player = nullptr;
    std::vector<std::string> events;
};

TEST_F(PlayerTest, ATouchAndAReleaseSwitchTheShieldsAndLunge) {
    EXPECT_EQ(player->state, State::Normal);
    EXPECT_TRUE(player->IsFullyShielded());  // standing at the start
    EXPECT_FALSE(animBool("IsPlaying"));
    player->StartGame();
    EXPECT_TRUE(animBool("IsPlaying"));
    player->InputDown({270, 500, 0});
    EXPECT_FALSE(animBool("IsFullyBlocking"));
    EXPECT_TRUE(shield().activeSelf());
    EXPECT_FALSE(fullShield().activeSelf());
    EXPECT_FALSE(player->IsFullyShielded());
    // The touch is held but not moved, so these frames would reveal a walk or an early lunge.
    world.frames(3);
    EXPECT_TRUE(engine::approxEqual(position(), engine::Vec3(0.0f)));  // no drag, no walk

    player->InputUp();
    EXPECT_FALSE(shield().activeSelf());
    EXPECT_TRUE(fullShield().activeSelf());
    EXPECT_TRUE(player->IsFullyShielded());
    // True as soon as the touch ends, before any frame has run.
    EXPECT_TRUE(player->dasher->isDashing);
    world.frames(1);  // 2 units
    // Still false halfway: the pose waits for the end of the lunge, although the full shield has
    // been up since the release.
    EXPECT_FALSE(animBool("IsFullyBlocking"));
    world.frames(1);  // the last 1: the blocking pose begins with the arrival
    EXPECT_TRUE(animBool("IsFullyBlocking"));
    EXPECT_FALSE(player->dasher->isDashing);
    EXPECT_NEAR(position().z, 3.0f, 0.01f);
    EXPECT_NEAR(position().x, 0.0f, 0.01f);
}

TEST_F(PlayerTest, DraggingWalksTheJoysticksWay) {
    player->InputDown({270, 500, 0});
    // 60 units of drag are half strength, as used below, so full strength is reached at 120 and
    // 150 lies beyond it. The speed stays at 5.
    player->InputMove({270 + 150, 500, 0});  // full strength, screen right
    EXPECT_TRUE(engine::approxEqual(player->GetVelocity(), {5, 0, 0}));
    world.frames(10);
    // 10 steps of 0.02 s at 5 units a second make 1 unit.
    EXPECT_NEAR(position().x, 1.0f, 0.05f);
    player->InputMove({270, 500 + 60, 0});              // half strength, screen up
    EXPECT_NEAR(player->GetVelocity().z, 5.0f, 1e-4f);  // the configuration's curve is flat
    // Unlike a release, a cancel only stops the walk. The full shield lowered by the touch stays
    // down.
    player->InputCancel();
    EXPECT_TRUE(engine::approxEqual(player->GetVelocity(), engine::Vec3(0.0f)));
    EXPECT_FALSE(player->IsFullyShielded());  // a cancel changes no shield
}

TEST_F(PlayerTest, EnteringAWinZoneWins) {
    // The knight stays at the origin, outside this cube from z = 3 to 5; the entry is delivered by
    // enter() alone.
    game::WinZone& zone = winZone({0, 0, 4});
    auto& flag = zone.gameObject().addComponent<engine::Animator>();
    // The zone's own animator needs a Win trigger too, since winning sets it on both the player
    // and the flag.
    flag.controller = {game_test::CombatWorld::controller({"Win:Trigger"}), "goal.json"};
    zone.anim = engine::Ref<engine::Animator>(flag);
    enter(*zone.gameObject().getComponent<engine::Collider>());
    EXPECT_EQ(player->state, State::Win);
    EXPECT_TRUE(player->anim->GetTrigger("Win"));
    EXPECT_TRUE(flag.GetTrigger("Win"));
    EXPECT_EQ(events, std::vector<std::string>{"win"});
    EXPECT_TRUE(hp().debugInvincible);
    EXPECT_TRUE(player->body->isKinematic);
    EXPECT_EQ(world.feedback.calls, std::vector<std::string>{"vibrate BIG"});
    EXPECT_EQ(player->transform().parent(), &zone.playerTargetPosition->transform());
    EXPECT_TRUE(engine::approxEqual(position(), engine::Vec3(0.0f)));  // kept its place
    // The template has no such component, so finding one shows that winning added it.
    auto* follow = player->gameObject().getComponent<game::WalkerToPosition>();
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(follow->moveSpeed, 10.0f);
    EXPECT_EQ(follow->target, zone.playerTargetPosition.get());

    // Won: hits are ignored, dying does nothing, a second zone does nothing.
    EXPECT_EQ(hp().TakeDamages(5, zone.transform()), 0);
    player->Die();
    enter(deathZone({0, 0, 0}));
    enter(*winZone({0, 0, 8}).gameObject().getComponent<engine::Collider>());
    EXPECT_EQ(player->state, State::Win);
    EXPECT_EQ(events, std::vector<std::string>{"win"});
}

TEST_F(PlayerTest, ADeathZoneKillsWithHitPointsLeft) {
    player->InputDown({270, 500, 0});
    player->InputMove({270, 500 + 150, 0});
    // The cube spans z = 2 to 4. At 5 units a second the knight covers 4 units in 40 steps, so it
    // reaches the water well before the frames run out. This entry comes from the physics world
    // and not from enter().
    engine::Collider& water = deathZone({0, 1, 3});
    world.frames(40);  // walks into it
    EXPECT_EQ(events, std::vector<std::string>{"die"});
    EXPECT_EQ(player->state, State::Lose);
    EXPECT_TRUE(animBool("IsDead"));
    EXPECT_EQ(anim().GetFloat("MoveSpeed"), 0.0f);
    EXPECT_TRUE(handler().Dead());
    EXPECT_EQ(hp().CurrentHp(), 3);  // so gunners would keep firing at the lowered aim point
    EXPECT_FALSE(player->IsFullyShielded());
    EXPECT_FALSE(shield().activeSelf());
    EXPECT_FALSE(fullShield().activeSelf());
    // A tenth of the aim point's starting height of 1.5.
    EXPECT_NEAR(aim().y, 0.15f, 1e-5f);
    EXPECT_FALSE(player->enabled());
    EXPECT_TRUE(hp().ForceDestroyDamagerInstantly);
    EXPECT_TRUE(engine::approxEqual(player->GetVelocity(), engine::Vec3(0.0f)));
    // Only the big vibration: no hit was taken, so no effect was placed.
    EXPECT_EQ(world.feedback.calls, std::vector<std::string>{"vibrate BIG"});

    // Dead: dying again, winning, more death zones change nothing.
    player->Die();
    // Death has disabled the player component, and the state must stay Lose even when a win zone
    // is entered.
    enter(*winZone({0, 0, 0}).gameObject().getComponent<engine::Collider>());
    enter(water);
    EXPECT_EQ(player->state, State::Lose);
    EXPECT_EQ(events, std::vector<std::string>{"die"});
}

TEST_F(PlayerTest, LosingTheHitPointsKills) {
    engine::GameObject& gunner = world.object("Gunner", {0, 1, 5});
    // Leaves 2 of 3 hit points, so the first hit shows its feedback without killing; the second
    // takes exactly the rest.
    hp().TakeDamages(1, gunner.transform());
    // The hit effect at the hitter, under the player, on top of the damage model's.
    ASSERT_EQ(world.feedback.calls, (std::vector<std::string>{"fx fx.json", "vibrate SMALL"}));
    // The effect takes its place from the hitter but hangs under the player, so the two transforms
    // are checked separately.
    EXPECT_EQ(world.feedback.placedLike[0], &gunner.transform());
    EXPECT_EQ(world.feedback.parents[0], &player->transform());
    hp().TakeDamages(2, gunner.transform());
    EXPECT_EQ(events, std::vector<std::string>{"die"});
    EXPECT_EQ(player->state, State::Lose);
    EXPECT_FALSE(handler().Dead());  // the hit points, not the death handler
    EXPECT_EQ(hp().CurrentHp(), 0);
}

TEST_F(PlayerTest, ARevivedPlayerStandsShieldedAndCanDieAgainByWater) {
    engine::Collider& water = deathZone({0, 1, 0});
    enter(water);
    ASSERT_EQ(player->state, State::Lose);
    // Brings the hit points from 3 to 2. Without this, the full 3 after the revive would prove
    // nothing, since water takes none.
    hp().TakeDamages(1, water.transform());  // damage after death still counts

    player->Revive();
    EXPECT_EQ(player->state, State::Normal);
    EXPECT_FALSE(animBool("IsDead"));
    EXPECT_TRUE(animBool("IsFullyBlocking"));
    EXPECT_TRUE(player->enabled());
    EXPECT_EQ(hp().CurrentHp(), 3);
    // Both shields are up after a revive, whereas a touch or a release leaves just one of them
    // active.
    EXPECT_TRUE(shield().activeSelf());
    EXPECT_TRUE(fullShield().activeSelf());
    EXPECT_TRUE(player->IsFullyShielded());
    EXPECT_NEAR(aim().y, 1.5f, 1e-5f);
    EXPECT_TRUE(hp().ForceDestroyDamagerInstantly);  // left as it was
    EXPECT_FALSE(handler().Dead());

    // The revive's protection window of 2 s, then the water kills again.
    world.frames(99);
    enter(water);
    EXPECT_EQ(player->state, State::Normal);
    world.frames(2);
    enter(water);
    EXPECT_EQ(player->state, State::Lose);
    // Two deaths in all: the entry during the protection window added no event.
    EXPECT_EQ(events, (std::vector<std::string>{"die", "die"}));

    // The next touch lowers the full shield again.
    player->Revive();
    player->InputDown({1, 1, 0});
    EXPECT_FALSE(player->IsFullyShielded());
}

TEST_F(PlayerTest, WithoutADasherTheReleaseOnlyRaisesTheShield) {
    // Cleared before the release, which is when the lunge would start.
    player->dasher.reset();
    player->InputDown({270, 500, 0});
    player->InputUp();
    // There is no arrival to wait for, so the pose begins in the release itself and not two frames
    // later as with a lunge.
    EXPECT_TRUE(animBool("IsFullyBlocking"));  // at once
    world.frames(3);
    EXPECT_TRUE(player->IsFullyShielded());
    // The frames in between would have carried a lunging knight 3 units forward.
    EXPECT_TRUE(engine::approxEqual(position(), engine::Vec3(0.0f)));
}

}  // namespace
