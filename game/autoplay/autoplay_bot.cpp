#include "game/autoplay/autoplay_bot.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/combat/attack_on_collision.h"
#include "game/combat/bullet.h"
#include "game/combat/damageable.h"
#include "game/combat/damager.h"
#include "game/combat/dasher.h"
#include "game/combat/gunner.h"
#include "game/combat/player.h"
#include "game/combat/shield.h"
#include "game/combat/vulnerable.h"
#include "game/enemies/ai.h"
#include "game/enemies/ai_manager.h"
#include "game/flow/run/core_controller.h"
#include "game/flow/touch/joystick_controller.h"
#include "game/level/ground_generator.h"
#include "game/level/section.h"

namespace game {
namespace {

// Room for every bullet of a crowded section without growing in play.
constexpr size_t kReservedBullets = 512;
// A chaser coming nearer faster than this (units a second) is closing in.
constexpr float kClosingSpeed = 1.0f;
// Bullets are watched a second ahead: time to turn the shield towards them.
constexpr ThreatLimits kBulletLimits{1.0f, 1.0f};
// Around where the lunge lands, how far the ground must reach: the knight stands while its
// centre is over ground; the margin is for the push a ram gives.
constexpr float kLungeClearance = 0.3f;

engine::Vec3 flat(engine::Vec3 v) {
    return {v.x, 0.0f, v.z};
}

engine::Vec3 unitOr(engine::Vec3 v, engine::Vec3 fallback) {
    const float length = glm::length(v);
    return length > 1e-4f ? v / length : fallback;
}

float degreesBetween(engine::Vec3 a, engine::Vec3 b) {
    const float cosine = glm::dot(unitOr(flat(a), {0, 0, 1}), unitOr(flat(b), {0, 0, 1}));
    return glm::degrees(std::acos(std::fmax(-1.0f, std::fmin(1.0f, cosine))));
}

bool isEnemyBullet(const Bullet& bullet) {
    const Damager* damager = bullet.damager.get();
    return bullet.IsActive() && damager && damager->team == Vulnerable::Team::Enemy;
}

bool isAlive(const AI& ai) {
    const Damageable* hp = ai.damageable.get();
    return !hp || hp->CurrentHp() > 0;
}

float colliderRadius(const engine::Collider* collider) {
    if (const auto* capsule = dynamic_cast<const engine::CapsuleCollider*>(collider))
        return capsule->radius;
    if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(collider))
        return sphere->radius;
    return 0.5f;
}

bool isLivingChaser(const AI& ai) {
    return !ai.gunner && ai.activated && !ai.isPushed && isAlive(ai);
}

engine::Vec3 turned(engine::Vec3 v, float degrees) {
    const float angle = glm::radians(degrees);
    return {v.x * std::cos(angle) - v.z * std::sin(angle), 0,
            v.x * std::sin(angle) + v.z * std::cos(angle)};
}

}  // namespace

AutoplayBot::AutoplayBot(CoreController& core, ReviveChoice revive, BotSkill skill,
                         std::uint32_t seed)
    : core_(core),
      skill_(skill),
      random_(static_cast<std::int32_t>(seed & 0x7fffffffu)),
      screens_(revive) {
    bullets_.reserve(kReservedBullets);
    views_.reserve(kReservedBullets);
}

void AutoplayBot::poll(engine::Input& input, int frame) {
    CoreController* core = core_.get();
    lastAction_ = BotAction::None;
    if (!core) return;
    screens_.look(core->scene());
    if (screens_.wantsFinger()) {
        // The knight's finger lifts before a button is tapped.
        if (down_) {
            release(input);
        } else if (screens_.tap(input)) {
            lastAction_ = BotAction::Tap;
        }
        return;
    }
    const GameStateType* state = core->GameStateMachine.CurrentState();
    Player* player = dynamic_cast<Player*>(core->CurrentPlayer());
    if (state == &core->GS_STARTED && player && player->state == Player::State::Normal) {
        play(input, *player);
    } else if (!screens_.screensPresent() && (state == &core->GS_WARMUP || state == &core->GS_WON ||
                                              state == &core->GS_GAME_OVER)) {
        tapThrough(input, frame);
    } else if (down_) {
        release(input);
    }
}

void AutoplayBot::tapThrough(engine::Input& input, int frame) {
    if (down_) {
        release(input);
    } else if (frame - lastTapFrame_ >= kTapInterval) {
        press(input);
        lastTapFrame_ = frame;
    }
}

void AutoplayBot::press(engine::Input& input) {
    centre_ = engine::Vec2(0.5f * static_cast<float>(input.screenWidth()),
                           0.5f * static_cast<float>(input.screenHeight()));
    input.pointerDown(0, centre_);
    down_ = true;
    lastAction_ = BotAction::Press;
}

void AutoplayBot::drag(engine::Input& input, const Player& player, engine::Vec3 direction,
                       float strength) {
    // The knight's joystick measures its drags relative to the screen height.
    const JoystickController* stick = player.joystick.get();
    const float height = static_cast<float>(input.screenHeight());
    const float dead = (stick ? stick->deadZoneRatio : 0.0f) * height;
    const float full = (stick ? stick->maxScreenRatio : 0.1f) * height;
    // A pixel past the dead zone, so that the weakest drag still turns the knight.
    const float length = dead + strength * std::fmax(full - dead, 0.0f) + 1.0f;
    const engine::Vec3 d = unitOr(flat(direction), {0, 0, 1});
    // Screen right is world x and screen up is world z: the joystick's axes are the ground's.
    input.pointerMove(0, centre_ + engine::Vec2(d.x, d.z) * length);
}

void AutoplayBot::release(engine::Input& input) {
    input.pointerUp(0, centre_);
    down_ = false;
    lastAction_ = BotAction::Lift;
}

bool AutoplayBot::mapSection(Section& section) {
    if (mapped_.get() == &section) return map_.hasGoal;
    GroundGenerator* ground = section.Ground();
    if (!ground) return false;
    MapGround(*ground, map_);
    if (map_.hasGoal) BuildPathField(map_.grid, map_.goal, field_);
    mapped_ = engine::Ref<Section>(section);
    return map_.hasGoal;
}

void AutoplayBot::gatherBullets() {
    bullets_.clear();
    views_.clear();
    const CoreController* core = core_.get();
    const engine::GameObject* container = core ? core->dynamicCont.get() : nullptr;
    if (!container) return;
    for (Bullet* bullet : core->scene().componentSet<Bullet>())
        if (bullet->transform().isChildOf(container->transform())) bullets_.push_back(bullet);
    for (const Bullet* bullet : bullets_) {
        if (!isEnemyBullet(*bullet)) continue;
        const engine::Rigidbody* body = bullet->body.get();
        views_.push_back(
            {bullet->transform().position(), body ? body->velocity() : engine::Vec3(0.0f)});
    }
}

std::optional<Threat> AutoplayBot::enemyThreat(engine::Vec3 knight, float now) const {
    const CoreController* core = core_.get();
    AIManager* registry = core ? AIManager::Instance(core->scene()) : nullptr;
    if (!registry) return std::nullopt;
    std::optional<Threat> earliest;
    auto consider = [&](const Threat& threat) {
        if (!earliest || threat.time < earliest->time) earliest = threat;
    };
    registry->forEach([&](AI& ai) {
        const engine::Vec3 offset = flat(ai.transform().position() - knight);
        const float distance = glm::length(offset);
        const engine::Vec3 towards = unitOr(offset, {0, 0, 1});
        if (isLivingChaser(ai)) {
            // Seen from afar, met by the lunge's ram when it comes within the lunge's reach.
            // One held back (by a wall, across water) is no threat; one closing in is, whatever
            // the ground between.
            const engine::Rigidbody* body = ai.body.get();
            const float closing = body ? -glm::dot(flat(body->velocity()), towards) : 0.0f;
            if (distance < kChaserSight &&
                (closing > kClosingSpeed || groundBetween(knight, ai.transform().position())))
                consider({std::fmax(0.0f, (distance - kChaserReach) / kChaserSpeed), towards});
            return;
        }
        // A gunner in its warning fires at its planned time: the shield can face it early.
        const Gunner* gun = ai.gunner.get();
        if (!gun || !ai.CanShoot() || now >= gun->lastFireTime) return;
        const float flight = gun->bulletSpeed > 0 ? distance / gun->bulletSpeed : 0.0f;
        consider({gun->lastFireTime - now + flight, towards});
    });
    return earliest;
}

bool AutoplayBot::groundBetween(engine::Vec3 a, engine::Vec3 b) const {
    const float length = glm::length(flat(b - a));
    for (float along = 0; along <= length; along += 0.5f) {
        const engine::Vec3 point = a + flat(b - a) * (length > 0 ? along / length : 0.0f);
        if (!map_.grid.walkable(map_.frame.tileAt(point))) return false;
    }
    return true;
}

engine::Vec3 AutoplayBot::walkDirection(engine::Vec3 knight) const {
    const TilePos here = map_.frame.tileAt(knight);
    const std::optional<TilePos> next = NextStep(map_.grid, field_, here);
    const engine::Vec3 target = map_.frame.centre(next ? *next : map_.goal);
    return unitOr(flat(target - knight), {0, 0, 1});
}

bool AutoplayBot::lungeIsSafe(engine::Vec3 position, engine::Vec3 forward) const {
    const float distance = lunge_.distance;
    const engine::Vec3 ahead = unitOr(flat(forward), {0, 0, 1});
    const engine::Vec3 side(ahead.z, 0.0f, -ahead.x);
    // The lunge crosses a gap in a step or two, far too fast to fall: only where it lands
    // matters, with room around for the knight and for the push of a ram.
    for (float along = distance - kLungeClearance; along <= distance + kLungeClearance + 1e-3f;
         along += 0.25f) {
        const engine::Vec3 point = position + ahead * along;
        for (const float across : {-kLungeClearance, 0.0f, kLungeClearance})
            if (!map_.grid.walkable(map_.frame.tileAt(point + side * across))) return false;
    }
    return true;
}

void AutoplayBot::measureLunge(const Player& player) {
    const Dasher* dasher = player.dasher.get();
    lunge_.distance = dasher ? dasher->distance : 0.0f;
    const AttackOnCollision* rammer = dasher ? dasher->rammer.get() : nullptr;
    // Without a rammer the lunge rams nothing.
    lunge_.sweepRadius = rammer ? rammer->sweepRadius : 0.0f;
    if (const Shield* shield = player.notMovingShield.get())
        lunge_.shieldAhead = shield->transform().localPosition().z;
}

LungeMeeting AutoplayBot::lungeMeeting(engine::Vec3 position, engine::Vec3 forward) const {
    const CoreController* core = core_.get();
    AIManager* registry = core ? AIManager::Instance(core->scene()) : nullptr;
    if (!registry || lunge_.distance <= 0) return LungeMeeting::Clear;
    bool rams = false;
    LungeMeeting gunnerMissed = LungeMeeting::Clear;
    registry->forEach([&](AI& ai) {
        if (!isAlive(ai)) return;
        const LungeMeeting met = MeetLunge(lunge_, position, forward, ai.transform().position(),
                                           colliderRadius(ai.collider.get()));
        if (met == LungeMeeting::Rams) {
            rams = true;
        } else if (met != LungeMeeting::Clear && ai.gunner) {
            // A chaser missed turns and charges into the raised shield, which rams it; a
            // gunner grazed or beside the landing shoots from too near for any shield.
            gunnerMissed = met;
        }
    });
    return rams ? LungeMeeting::Rams : gunnerMissed;
}

engine::Vec3 AutoplayBot::shieldHeading(engine::Vec3 knight, engine::Vec3 threat) const {
    // Nearest the threat first, alternating sides.
    constexpr float kStep = 5;
    for (float offset = 0; offset <= kFacingAngle - kStep; offset += kStep) {
        for (const float sign : {1.0f, -1.0f}) {
            const engine::Vec3 heading = turned(threat, sign * offset);
            if (lungeIsSafe(knight, heading)) return heading;
        }
    }
    return threat;
}

std::optional<Threat> AutoplayBot::perceivedThreat(engine::Vec3 knight, float now) {
    gatherBullets();
    std::optional<Threat> threat = IncomingThreat(knight, views_, kBulletLimits);
    if (const std::optional<Threat> enemy = enemyThreat(knight, now);
        enemy && (!threat || enemy->time < threat->time))
        threat = enemy;
    if (skill_ == BotSkill::Casual) {
        sight_.see(now, threat);
        threat = sight_.recall(now);
    }
    // Far-off threats are left for later: the walk goes on.
    if (threat && threat->time > kReactTime) threat.reset();
    return threat;
}

bool AutoplayBot::enemyRightAhead(engine::Vec3 knight, engine::Vec3 forward) const {
    const CoreController* core = core_.get();
    AIManager* registry = core ? AIManager::Instance(core->scene()) : nullptr;
    if (!registry) return false;
    const engine::Vec3 ahead = unitOr(flat(forward), {0, 0, 1});
    bool found = false;
    registry->forEach([&](AI& ai) {
        if (found || !isAlive(ai)) return;
        const engine::Vec3 offset = flat(ai.transform().position() - knight);
        const float along = glm::dot(offset, ahead);
        const float across = std::fabs(offset.x * ahead.z - offset.z * ahead.x);
        found = along > 0 && along <= kRightAhead && across <= kRightAheadAcross;
    });
    return found;
}

bool AutoplayBot::liftsAgainstThreat(engine::Vec3 knight, engine::Vec3 forward) const {
    if (!lungeIsSafe(knight, forward)) return false;
    if (skill_ == BotSkill::Casual) return true;
    const LungeMeeting meeting = lungeMeeting(knight, forward);
    return meeting == LungeMeeting::Clear || meeting == LungeMeeting::Rams;
}

bool AutoplayBot::lungesAtWill(engine::Vec3 knight, engine::Vec3 forward) const {
    const bool rams = skill_ == BotSkill::Casual
                          ? enemyRightAhead(knight, forward)
                          : lungeMeeting(knight, forward) == LungeMeeting::Rams;
    return rams && lungeIsSafe(knight, forward);
}

engine::Vec3 AutoplayBot::aimAt(engine::Vec3 knight, engine::Vec3 from) const {
    if (skill_ == BotSkill::Casual) return turned(from, aimError_);
    return shieldHeading(knight, from);
}

void AutoplayBot::play(engine::Input& input, Player& player) {
    CoreController& core = *core_;
    Section* section = core.CurrentSection();
    if (!section || !mapSection(*section)) return;
    const float now = core.scene().time().time;
    const engine::Vec3 knight = player.transform().position();
    const engine::Vec3 forward = player.transform().forward();
    measureLunge(player);

    const std::optional<Threat> threat = perceivedThreat(knight, now);
    // A new salvo: the casual bot's hand misses by a new angle.
    if (threat && !threatened_ && skill_ == BotSkill::Casual)
        aimError_ = static_cast<float>((2 * random_.nextDouble() - 1) * kCasualAimError);
    threatened_ = threat.has_value();
    if (threat) lastThreatTime_ = now;

    if (threat) {
        const engine::Vec3 aim =
            skill_ == BotSkill::Casual ? turned(threat->from, aimError_) : threat->from;
        const bool facing = degreesBetween(forward, aim) <= kFacingAngle;
        if (down_) {
            if (facing && liftsAgainstThreat(knight, forward)) {
                release(input);
            } else {
                drag(input, player, aimAt(knight, threat->from), kTurnStrength);
                lastAction_ = BotAction::Turn;
            }
        } else if (degreesBetween(forward, aim) > kTurnAgainAngle) {
            press(input);  // turns towards the new threat from the next frame on
        } else {
            lastAction_ = BotAction::Hold;
        }
        return;
    }
    if (!down_) {
        if (now - lastThreatTime_ < kSalvoPause) {
            lastAction_ = BotAction::Hold;
        } else {
            press(input);
        }
        return;
    }
    if (lungesAtWill(knight, forward)) {
        // The full shield stays up over the lunge's steps, as after a salvo.
        lastThreatTime_ = now;
        release(input);
        return;
    }
    drag(input, player, walkDirection(knight), kWalkStrength);
    lastAction_ = BotAction::Walk;
}

}  // namespace game
