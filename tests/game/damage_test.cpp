// The damage model: the damage rule with its effects, vibrations and callbacks, teams, what
// happens to a damage source after a solid contact or a trigger entry, death zones with and
// without hit points, the protection window, and ramming.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/combat/attack_on_collision.h"
#include "game/combat/damageable.h"
#include "game/combat/damager.h"
#include "game/combat/death_handler.h"
#include "game/combat/vulnerable.h"
#include "tests/game/combat_world.h"

namespace {

using game::Vulnerable;
using Team = game::Vulnerable::Team;

// Builds targets, receivers and sources in code and mostly hands contacts straight to the handlers
// under test, so an outcome doesn't depend on where objects stand. Callbacks land in `events` and
// effects and vibrations in `world.feedback.calls`, both in the order they happen, which lets a
// test compare whole sequences.
class DamageTest : public ::testing::Test {
protected:
    // Every target made here writes to the same `events` log, so a test that makes several must
    // clear it between them or expect the mixed sequence.
    game::Damageable& damageable(int hp, const std::string& name = "Target") {
        engine::GameObject& o = world.object(name);
        o.setActive(false);  // created once its fields are set
        auto& d = o.addComponent<game::Damageable>();
        d.initHp = hp;
        // An effect without a template is skipped: these have an empty one.
        d.destroyFx = fx("fx/destroy.json");
        d.hitFx = fx("fx/hit.json");
        // Logs the amount the callback receives, which is the damage asked for and not what was
        // removed: 5 on 3 hit points logs "hit 5".
        d.onHit.add(d, [this](engine::Transform&, int damages) {
            events.push_back("hit " + std::to_string(damages));
        });
        d.onDestroy.add(d, [this] { events.push_back("destroy"); });
        o.setActive(true);
        return d;
    }
    // The path is what identifies the effect in the recorded feedback, as in "fx fx/hit.json"; the
    // template itself stays empty.
    game::FxTemplate fx(const std::string& path) {
        return {std::make_shared<engine::Template>(), path};
    }
    Vulnerable& receiver(Team team, game::Damageable& target) {
        auto& v = target.gameObject().addComponent<Vulnerable>();
        v.team = team;
        v.damageable = engine::Ref<game::Damageable>(target);
        return v;
    }
    // The counter gives each source a name of its own. The collider is needed by the trigger
    // tests, which dereference it to call onTriggerEnter.
    game::Damager& bullet(Team team, int damages, bool disable, float destroyAfter) {
        engine::GameObject& o = world.object("Bullet" + std::to_string(bullets++));
        auto& d = o.addComponent<game::Damager>();
        d.team = team;
        d.damages = damages;
        d.disableOnDamage = disable;
        d.destroyAfter = destroyAfter;
        o.addComponent<engine::SphereCollider>();
        return d;
    }
    // Fills in only who was touched. The impulse keeps its default, so a test that depends on it,
    // such as the ramming one, sets it afterwards.
    static engine::Contact contactWith(engine::GameObject& other) {
        engine::Contact c;
        c.otherObject = &other;
        c.otherCollider = other.getComponent<engine::Collider>();
        return c;
    }
    // Released (destroyed, having no pool) at the end of the frame, or gone since.
    static bool released(const engine::Ref<engine::GameObject>& source) {
        // The empty reference has to be ruled out first, because the second half reaches through
        // it.
        return !source || source->isPendingDestroy();
    }
    // Take this before frames run: once the source has been destroyed, a plain Damager reference
    // can no longer be used, while the Ref can still be asked.
    static engine::Ref<engine::GameObject> refTo(const game::Damager& d) {
        return engine::Ref<engine::GameObject>(d.gameObject());
    }

    game_test::CombatWorld world;
    std::vector<std::string> events;
    int bullets = 0;
};

// TakeDamages returns the hit points really removed, limited to those left: 5 on 3 returns 3 and
// leaves 0, though the listeners are told 5. A destroying hit vibrates MEDIUM in place of SMALL.
TEST_F(DamageTest, TheDamageRule) {
    struct Case {
        const char* name;
        int hp;
        bool invincible;
        bool playFx;
        int damage;
        // The expected return value of TakeDamages, which differs from `damage` when the hit
        // exceeds what is left or the target is invincible.
        int removed;
        int hpAfter;
        std::vector<std::string> events;
        std::vector<std::string> feedback;
    };
    const std::vector<Case> cases = {
        {"a hit within the hit points", 3, false, false, 1, 1, 2, {"hit 1"}, {"vibrate SMALL"}},
        {"the hit that destroys reports what was removed and what was asked",
         3,
         false,
         false,
         5,
         3,
         0,
         {"hit 5", "destroy"},
         {"fx fx/destroy.json", "vibrate MEDIUM"}},
        {"the hit effect first, when asked for",
         3,
         false,
         true,
         1,
         1,
         2,
         {"hit 1"},
         {"fx fx/hit.json", "vibrate SMALL"}},
        {"an invincible target plays, fires and vibrates nothing", 3, true, true, 5, 0, 3, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        game::Damageable& d = damageable(c.hp);
        d.debugInvincible = c.invincible;
        // Governs the hit effect alone: the second case has it off and still expects the destroy
        // effect.
        d.playFx = c.playFx;
        engine::GameObject& hitter = world.object("Hitter", engine::Vec3(0, 0, -2));
        // Cleared just before the hit, after the objects are set up, so the comparison holds this
        // hit's feedback and nothing earlier.
        world.feedback.calls.clear();
        EXPECT_EQ(d.TakeDamages(c.damage, hitter.transform()), c.removed);
        EXPECT_EQ(d.CurrentHp(), c.hpAfter);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(world.feedback.calls, c.feedback);
    }
}

// At 0 hit points a further hit returns 0 and reaches neither the listeners nor the feedback.
// Revive restores the initial 3 without firing a callback, and the ratio goes from 0 back to 1.
TEST_F(DamageTest, ADestroyedTargetTakesNothingMoreUntilRevived) {
    game::Damageable& d = damageable(3);
    engine::Transform& from = world.object("Hitter").transform();
    d.TakeDamages(5, from);
    EXPECT_EQ(d.HpRatio(), 0.0f);
    // Drops the "hit 5" and "destroy" of the first hit, so that an empty log afterwards proves the
    // second one was ignored.
    events.clear();
    world.feedback.calls.clear();
    EXPECT_EQ(d.TakeDamages(1, from), 0);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(world.feedback.calls.empty());
    d.Revive();  // whole again, silently
    EXPECT_EQ(d.CurrentHp(), 3);
    EXPECT_EQ(d.HpRatio(), 1.0f);
    EXPECT_TRUE(events.empty());
}

// Whether the target is destroyed is settled after the hit listeners have run. The hit takes 3 to
// 0, the listener puts 3 back, and so there is no "destroy", no destroy effect and only the SMALL
// vibration. The return value still reports the 3 that were removed.
TEST_F(DamageTest, AListenerThatRestoresTheHitPointsPreventsTheDestruction) {
    game::Damageable& d = damageable(3);
    d.onHit.add(d, [&](engine::Transform&, int) { d.Revive(); });
    EXPECT_EQ(d.TakeDamages(5, world.object("Hitter").transform()), 3);
    EXPECT_EQ(d.CurrentHp(), 3);
    EXPECT_EQ(events, std::vector<std::string>{"hit 5"});
    EXPECT_EQ(world.feedback.calls, std::vector<std::string>{"vibrate SMALL"});
}

// Goes through all nine pairings. None is compared like the other teams, so a None source leaves a
// None target unhurt but hurts Player and Enemy.
TEST_F(DamageTest, ASourceNeverHurtsItsOwnTeam) {
    const Team teams[] = {Team::Player, Team::Enemy, Team::None};
    for (Team source : teams) {
        for (Team target : teams) {
            SCOPED_TRACE(std::to_string(int(source)) + " on " + std::to_string(int(target)));
            game::Damageable& d = damageable(10);
            Vulnerable& v = receiver(target, d);
            // With disabling on and a delay of 0, a source that hurts is switched off and released
            // within the call, so both checks below can follow `hurt` directly.
            game::Damager& b = bullet(source, 1, true, 0);
            const auto sourceObject = refTo(b);
            v.onContactBegin(contactWith(b.gameObject()));
            const bool hurt = source != target;
            EXPECT_EQ(d.CurrentHp(), hurt ? 9 : 10);
            // A source of the same team is left entirely alone.
            EXPECT_EQ(b.isActive, !hurt);
            EXPECT_EQ(released(sourceObject), hurt);
        }
    }
}

// Damage is the same in each case; what varies is the source's fate. Disabling decides whether it
// leaves play at all, the delay decides when it is released, and the target's own flag overrides
// that delay.
TEST_F(DamageTest, WhatASolidContactDoesWithItsSource) {
    struct Case {
        const char* name;
        bool disable;
        float destroyAfter;
        bool forceInstantly;
        bool activeAfter;
        bool releasedAtOnce;
        // Read after 26 frames, which is 0.52 s, just past the 0.5 s delay.
        bool releasedAfterHalfASecond;
    };
    const std::vector<Case> cases = {
        {"not disabling: stays in play", false, 0, false, true, false, false},
        {"0 s: released at once", true, 0, false, false, true, true},
        {"0.5 s: inactive, released 0.5 s later", true, 0.5f, false, false, false, true},
        {"-1 s: handed to the delayed release with -1 s", true, -1, false, false, false, true},
        {"the target asks for instant release", true, 0.5f, true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::Damageable& d = damageable(10);
        d.ForceDestroyDamagerInstantly = c.forceInstantly;
        Vulnerable& v = receiver(Team::Player, d);
        game::Damager& b = bullet(Team::Enemy, 1, c.disable, c.destroyAfter);
        const auto source = refTo(b);
        v.onContactBegin(contactWith(b.gameObject()));
        EXPECT_EQ(d.CurrentHp(), 9);
        // `b` is read only before the frames run. Later its object may be gone, so the checks
        // after them go through `source`.
        EXPECT_EQ(b.isActive, c.activeAfter);
        EXPECT_EQ(released(source), c.releasedAtOnce);
        world.frames(24);  // 0.48 s
        // Only a positive delay promises that the source is still there at 0.48 s, so the -1 s
        // case is left out of this check.
        if (!c.releasedAtOnce && c.destroyAfter > 0) {
            EXPECT_FALSE(released(source));
        }
        world.frames(2);
        EXPECT_EQ(released(source), c.releasedAfterHalfASecond);
        world.frames(1);
    }
}

// The hit removes nothing, yet the source is used up as if it had: being switched off depends on
// the contact, not on hit points lost.
TEST_F(DamageTest, AnInvincibleTargetStillSwitchesOffItsSource) {
    game::Damageable& d = damageable(3);
    d.debugInvincible = true;
    game::Damager& b = bullet(Team::Enemy, 1, true, 0);
    receiver(Team::Player, d).onContactBegin(contactWith(b.gameObject()));
    EXPECT_EQ(d.CurrentHp(), 3);
    EXPECT_FALSE(b.isActive);
    EXPECT_TRUE(released(refTo(b)));
}

// A solid contact marks the source inactive at once, so the second receiver ignores it and stays
// at 10. A trigger entry leaves the source active, so both receivers lose 2: the first goes from 8
// to 6, the second from 10 to 8.
TEST_F(DamageTest, ADisablingSourceHurtsOneReceiverBySolidContactButTwoByTrigger) {
    game::Damageable& first = damageable(10, "First");
    game::Damageable& second = damageable(10, "Second");
    Vulnerable& a = receiver(Team::Player, first);
    Vulnerable& b = receiver(Team::Player, second);
    game::Damager& solid = bullet(Team::Enemy, 2, true, 0.5f);
    a.onContactBegin(contactWith(solid.gameObject()));
    b.onContactBegin(contactWith(solid.gameObject()));
    EXPECT_EQ(first.CurrentHp(), 8);
    EXPECT_EQ(second.CurrentHp(), 10);

    game::Damager& trigger = bullet(Team::Enemy, 2, true, 0.5f);
    a.onTriggerEnter(*trigger.gameObject().getComponent<engine::Collider>());
    b.onTriggerEnter(*trigger.gameObject().getComponent<engine::Collider>());
    EXPECT_EQ(first.CurrentHp(), 6);
    EXPECT_EQ(second.CurrentHp(), 8);
    EXPECT_TRUE(trigger.isActive);  // the trigger path leaves it active...
    const auto triggerSource = refTo(trigger);
    // 26 frames make 0.52 s, enough to pass the 0.5 s delay.
    world.frames(26);
    EXPECT_TRUE(released(triggerSource));  // ...and releases it after its delay
}

// The two paths treat a negative delay differently. Here -1 means no release at all, while a solid
// contact with -1 switches the source off and hands it to the delayed release.
TEST_F(DamageTest, ATriggerSourceWithANegativeDelayStaysInPlay) {
    game::Damageable& d = damageable(10);
    game::Damager& b = bullet(Team::Enemy, 1, true, -1);
    receiver(Team::Player, d).onTriggerEnter(*b.gameObject().getComponent<engine::Collider>());
    EXPECT_EQ(d.CurrentHp(), 9);
    world.frames(5);
    EXPECT_FALSE(released(refTo(b)));
    EXPECT_TRUE(b.isActive);
}

// Adds a handler on a "Knight" object and counts its callbacks. `deaths` counts how often onDie
// fired, which shows a repeated death that Dead() alone would hide.
class DeathHandlerTest : public DamageTest {
protected:
    void SetUp() override {
        handler = &world.object("Knight").addComponent<game::DeathHandler>();
        handler->onDie.add(*handler, [this] { ++deaths; });
        handler->onRevive.add(*handler, [this] { ++revives; });
        world.frames(1);
    }
    engine::GameObject& zone(const std::string& name) {
        engine::GameObject& o = world.object(name);
        o.addComponent<game::DeathZone>();
        o.addComponent<engine::BoxCollider>().isTrigger = true;
        return o;
    }
    // Enters the trigger by calling the handler directly. The collider may sit on the object or
    // below it, and there must be one, since the result is dereferenced.
    void touch(engine::GameObject& other) {
        handler->onTriggerEnter(*other.getComponentInChildren<engine::Collider>());
    }

    game::DeathHandler* handler = nullptr;
    int deaths = 0;
    int revives = 0;
};

TEST_F(DeathHandlerTest, DeathZones) {
    struct Case {
        const char* name;
        bool zone;
        bool zoneEnabled;
        // 0 means the owner starts with 2 hit points and is destroyed by a hit of 2 before the
        // touch.
        int ownerHp;  // -1: no Damageable
        bool kills;
    };
    const std::vector<Case> cases = {
        {"a zone without hit points kills at once", true, true, -1, true},
        {"a zone whose owner has hit points kills", true, true, 2, true},
        {"a zone whose owner was destroyed does not", true, true, 0, false},
        {"a disabled zone does not", true, false, -1, false},
        {"an object without a zone does not", false, true, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        deaths = 0;
        // Undoes the death of the previous case. It also opens the protection window, which the
        // next line closes again; otherwise the touch one frame later would kill nobody, whatever
        // the zone.
        handler->Revive();
        handler->protectUntil = -1;
        engine::GameObject& owner = c.zone ? zone("Zone") : world.box("Wall", {}, engine::Vec3(1));
        if (engine::Component* z = owner.getComponent<game::DeathZone>())
            z->setEnabled(c.zoneEnabled);
        if (c.ownerHp >= 0) {
            // Kept inactive while the component is added, so that initHp is already 2 when it is
            // created.
            owner.setActive(false);
            auto& hp = owner.addComponent<game::Damageable>();
            hp.initHp = 2;
            owner.setActive(true);
            if (c.ownerHp == 0) hp.TakeDamages(2, owner.transform());
        }
        // The zone may sit on an ancestor of the collider touched.
        engine::GameObject& part = world.scene.createObject("Part", &owner);
        // Gives the child a collider of its own, so the touch reports the child and the handler
        // has to look upwards to find the zone and its hit points.
        part.addComponent<engine::BoxCollider>().isTrigger = true;
        world.frames(1);
        touch(part);
        EXPECT_EQ(handler->Dead(), c.kills);
        EXPECT_EQ(deaths, c.kills ? 1 : 0);
    }
}

// A dead handler ignores both a direct DieNow and a zone until it is revived, so onDie fires once
// for the three attempts.
TEST_F(DeathHandlerTest, DyingTwiceDiesOnce) {
    handler->DieNow();
    handler->DieNow();
    touch(zone("Zone"));
    EXPECT_EQ(deaths, 1);
}

// God mode blocks a death without using it up: the same zone kills as soon as the mode is off. The
// protection window then does the same for a limited time after a revive.
TEST_F(DeathHandlerTest, GodModeAndTheProtectionWindow) {
    engine::GameObject& water = zone("Water");
    world.frames(1);
    handler->SetGodMode(true);
    touch(water);
    EXPECT_EQ(deaths, 0);
    handler->SetGodMode(false);
    touch(water);
    EXPECT_EQ(deaths, 1);

    // A revive opens the configured window of 2 s of game time.
    handler->Revive();
    EXPECT_FALSE(handler->Dead());
    EXPECT_EQ(revives, 1);
    // protectUntil is a moment in scene time, not a remaining duration.
    EXPECT_FLOAT_EQ(handler->protectUntil, world.scene.time().time + 2.0f);
    world.frames(99);  // 1.98 s
    touch(water);
    EXPECT_EQ(deaths, 1);
    // Two more frames bring the time since the revive to 2.02 s, just outside the window, so the
    // same touch now kills.
    world.frames(2);
    touch(water);
    EXPECT_EQ(deaths, 2);
}

// Disabling holds even against a direct call: DieNow neither marks the handler dead nor fires
// onDie.
TEST_F(DeathHandlerTest, ADisabledHandlerDoesNotDie) {
    handler->setEnabled(false);
    handler->DieNow();
    EXPECT_FALSE(handler->Dead());
    EXPECT_EQ(deaths, 0);
}

// An enemy as ramming sees it, recording the order of what is done to it.
struct RamProbe : engine::Component, game::Rammable {
    // Records the hit points at the moment of the push, so the log shows whether the push came
    // before or after the damage. `hp` must be set by then.
    void DieThenPush(engine::Vec3 impulse) override {
        log.push_back("push " + std::to_string(int(impulse.z)) + " at hp " +
                      std::to_string(hp->CurrentHp()));
    }
    game::Damageable* RammedDamageable() override { return hp; }
    // Not owned; the test points it at the enemy's Damageable before the contact.
    game::Damageable* hp = nullptr;
    std::vector<std::string> log;
};

TEST_F(DamageTest, RammingPushesTheEnemyThenDestroysIt) {
    game::Damageable& enemyHp = damageable(10000, "Enemy");
    auto& enemy = enemyHp.gameObject().addComponent<RamProbe>();
    enemy.hp = &enemyHp;
    // The contact is with a child that has only a collider, so ramming has to find the enemy on an
    // ancestor of what it touched.
    engine::GameObject& part = world.scene.createObject("Arm", &enemyHp.gameObject());
    part.addComponent<engine::BoxCollider>();
    auto& ram = world.object("Knight").addComponent<game::AttackOnCollision>();
    engine::Contact contact = contactWith(part);
    contact.impulse = engine::Vec3(0, 0, 4);
    ram.onContactBegin(contact);
    // Full hit points in the entry prove the order: the push arrives first, and only then does the
    // hit of 10000 bring the enemy to 0.
    EXPECT_EQ(enemy.log, std::vector<std::string>{"push 4 at hp 10000"});
    EXPECT_EQ(enemyHp.CurrentHp(), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"hit 10000", "destroy"}));

    // Anything that is not an enemy is ignored.
    ram.onContactBegin(contactWith(world.box("Wall", {}, engine::Vec3(1))));
    EXPECT_EQ(enemy.log.size(), 1u);
}

// A brute pressed against the knight's capsule and its shield at once: two touching pairs begin
// in the same physics step, and the knight is hurt once. A touch in a later step hurts again.
TEST_F(DamageTest, ASourceTouchingTwoCollidersOfOneReceiverHurtsOnce) {
    game::Damageable& hp = damageable(3, "Knight");
    receiver(Team::Player, hp);
    engine::GameObject& knight = hp.gameObject();
    // Nothing holds the knight up in this test, so gravity would pull it away from the brute.
    knight.addComponent<engine::Rigidbody>().useGravity = false;
    knight.addComponent<engine::CapsuleCollider>();
    engine::GameObject& shield = world.scene.createObject("Shield", &knight);
    // The shield spans 0.475 to 0.725 along z and the brute 0.3 to 1.3, so they overlap from the
    // start.
    shield.transform().setLocalPosition({0, 0, 0.6f});
    shield.addComponent<engine::BoxCollider>().size = {0.9f, 0.9f, 0.25f};
    engine::GameObject& brute = world.box("Brute", {0, 0, 0.8f}, engine::Vec3(1));
    auto& touch = brute.addComponent<game::Damager>();
    touch.team = Team::Enemy;
    touch.damages = 1;

    world.frames(1);
    // Two pairs begin but only one hit counts: 3 becomes 2, not 1.
    EXPECT_EQ(hp.CurrentHp(), 2);
    world.frames(3);  // still touching: nothing begins
    EXPECT_EQ(hp.CurrentHp(), 2);

    // The receiver's own check, as a later contact of the same source sees it.
    auto& vulnerable = *knight.getComponent<Vulnerable>();
    // No frame runs between these two calls, so they fall in the same step: the first takes 2 to 1
    // and the second is ignored.
    vulnerable.onContactBegin(contactWith(brute));
    vulnerable.onContactBegin(contactWith(brute));
    EXPECT_EQ(hp.CurrentHp(), 1);
}

}  // namespace
