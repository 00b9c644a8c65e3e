// An enemy that hurts by touch (a brute) hurts while it lives; once dead, rammed or shot, its
// touch hurts nobody, not even in the contact that rammed it.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/physics/contact.h"
#include "game/combat/damageable.h"
#include "game/combat/damager.h"
#include "game/combat/vulnerable.h"
#include "tests/game/enemy_world.h"

namespace {

using game_test::EnemyWorld;

class EnemyTouchTest : public ::testing::Test {
protected:
    // A brute at the origin and a knight with 3 hit points beside it.
    void arrange() {
        brute = &world.enemy({0, 0, 0});
        auto& touch = brute->gameObject().addComponent<game::Damager>();
        touch.team = game::Vulnerable::Team::Enemy;
        touch.damages = 1;
        engine::GameObject& knight = world.object("Knight", {0, 0, 1});
        hp = &knight.addComponent<game::Damageable>();
        hp->initHp = 3;
        hp->onCreate();  // whole, at the hit points just set
        receiver = &knight.addComponent<game::Vulnerable>();
        receiver->team = game::Vulnerable::Team::Player;
        receiver->damageable = engine::Ref<game::Damageable>(hp);
    }

    // The brute touches the knight: a new solid contact as the knight sees it.
    void touch() {
        engine::Contact contact;
        contact.otherObject = &brute->gameObject();
        receiver->onContactBegin(contact);
    }

    EnemyWorld world;
    game::AI* brute = nullptr;
    game::Damageable* hp = nullptr;
    game::Vulnerable* receiver = nullptr;
};

TEST_F(EnemyTouchTest, ALivingBruteHurtsAtEveryTouch) {
    arrange();
    touch();
    world.frames(1);
    touch();
    EXPECT_EQ(hp->CurrentHp(), 1);
}

TEST_F(EnemyTouchTest, ADeadBruteHurtsNobodyNotEvenInTheRamThatKilledIt) {
    struct Case {
        const char* death;
        void (*kill)(game::AI&);
    };
    const Case cases[] = {
        {"rammed",
         [](game::AI& ai) {
             ai.DieThenPush({0, 0, -5});
         }},
        {"shot", [](game::AI& ai) { ai.Die(); }},
    };
    for (const Case& c : cases) {
        arrange();
        c.kill(*brute);
        touch();  // the contact of the ram reaches the knight after the brute's death
        EXPECT_EQ(hp->CurrentHp(), 3) << c.death;
    }
}

}  // namespace
