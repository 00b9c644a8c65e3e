#pragma once
// A bot that plays the run through the touch input, as a finger would: it presses, drags and
// releases finger 0 and nothing else, so its play goes through the input controller, the
// joystick and the knight like a person's. It reads the world to decide: the current
// section's tiles (a path to the END tile), the enemy bullets and their velocities, the
// chasing enemies.
//
// Walking: the finger stays down and drags towards the next tile of the cheapest path.
// Guarding: an enemy bullet that will reach the knight, or a chaser about to touch it, turns
// the knight to face it (a short, weak drag) and the finger lifts: the full shield goes up and
// the knight lunges, unless the lunge would end over water, graze a gunner without ramming it
// or land beside one, when the knight keeps facing the threat behind its moving shield.
// An enemy that the lunge would ram from where the knight stands is rammed, threat or not. Once
// nothing has threatened for a moment (the salvo is over) the finger goes down again and the walk
// goes on. On the screens it taps their buttons (see screen_taps.h): play, the revive offer taken
// or declined, continue, retry, resume; a game without screens is tapped on at the centre outside
// play (before the start, after a result), so that a watched game goes on from level to level.
//
// That is the expert (bot_skill.h). The casual bot sees each threat a reaction delay late,
// turns the shield towards it with a random aim error (drawn anew for each salvo from its own
// seed, so a run repeats exactly), lifts the finger once it faces where it aims whenever the
// lunge lands on ground, whatever it meets, and rams only an enemy right ahead.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/ref.h"
#include "engine/input/input.h"
#include "engine/math/random.h"
#include "engine/math/types.h"
#include "game/autoplay/bot_skill.h"
#include "game/autoplay/delayed_sight.h"
#include "game/autoplay/lunge.h"
#include "game/autoplay/screen_taps.h"
#include "game/autoplay/threat.h"
#include "game/autoplay/walk_grid.h"

namespace game {

class Bullet;
class CoreController;
class Player;
class Section;

// What the finger does in a frame of play.
enum class BotAction { None, Press, Walk, Turn, Lift, Hold, Tap };

class AutoplayBot final : public engine::TouchSource {
public:
    // A strong drag: full joystick strength. A turning drag: just past the dead zone, so the
    // knight turns on the spot.
    static constexpr float kWalkStrength = 1.0f;
    static constexpr float kTurnStrength = 0.05f;
    // The knight faces a threat when its heading is within this angle of it, degrees.
    static constexpr float kFacingAngle = 25;
    // Behind the full shield, a threat further than this off the heading (degrees) is turned
    // to; a nearer one is left to the shield's width.
    static constexpr float kTurnAgainAngle = 60;
    // A threat this many seconds away is faced; a later one is not yet.
    static constexpr float kReactTime = 1.2f;
    // Seconds without a threat after which the salvo counts as over.
    static constexpr float kSalvoPause = 0.35f;
    // A chaser is watched from this far (units, centre to centre), and met with the lunge
    // when it comes this close; it is taken to close in this fast (units a second).
    static constexpr float kChaserSight = 8.0f;
    static constexpr float kChaserReach = 3.5f;
    static constexpr float kChaserSpeed = 3.2f;
    // Frames between taps outside play, in a game without screens.
    static constexpr int kTapInterval = 60;
    // The casual bot: its reaction delay (seconds), its largest aim error (degrees either
    // side), and how far ahead (units, centre to centre) and how far off its heading (units
    // across) an enemy stands that it lunges at.
    static constexpr float kCasualReaction = 0.25f;
    static constexpr float kCasualAimError = 35;
    static constexpr float kRightAhead = 2.5f;
    static constexpr float kRightAheadAcross = 0.5f;

    // `seed` draws the casual bot's aim errors.
    explicit AutoplayBot(CoreController& core, ReviveChoice revive = ReviveChoice::Decline,
                         BotSkill skill = BotSkill::Expert, std::uint32_t seed = 0);

    void poll(engine::Input& input, int frame) override;

    BotAction lastAction() const { return lastAction_; }
    BotSkill skill() const { return skill_; }
    const ScreenTaps& screens() const { return screens_; }

private:
    void play(engine::Input& input, Player& player);
    void tapThrough(engine::Input& input, int frame);
    void press(engine::Input& input);
    void drag(engine::Input& input, const Player& player, engine::Vec3 direction, float strength);
    void release(engine::Input& input);
    bool mapSection(Section& section);
    void gatherBullets();
    // The earliest threat from an enemy: a chaser within reach, or a gunner about to fire.
    std::optional<Threat> enemyThreat(engine::Vec3 knight, float now) const;
    // The earliest threat of any kind as the bot's skill perceives it now.
    std::optional<Threat> perceivedThreat(engine::Vec3 knight, float now);
    // A living enemy stands right ahead, near enough for the lunge.
    bool enemyRightAhead(engine::Vec3 knight, engine::Vec3 forward) const;
    // Whether the lunge from `knight` along `forward` is worth taking against a threat, and
    // whether it is worth taking without one (it rams).
    bool liftsAgainstThreat(engine::Vec3 knight, engine::Vec3 forward) const;
    bool lungesAtWill(engine::Vec3 knight, engine::Vec3 forward) const;
    // The heading the shield turns to against a threat from `from`.
    engine::Vec3 aimAt(engine::Vec3 knight, engine::Vec3 from) const;
    engine::Vec3 walkDirection(engine::Vec3 knight) const;
    // A straight walk from `a` to `b` stays on the ground (a chaser across water cannot come).
    bool groundBetween(engine::Vec3 a, engine::Vec3 b) const;
    // The lunge from `position` along `forward` lands and passes on ground, clear of the water.
    bool lungeIsSafe(engine::Vec3 position, engine::Vec3 forward) const;
    // The lunge's steps and the full shield's size, from the knight being played.
    void measureLunge(const Player& player);
    // What the lunge from `position` along `forward` does to the living enemies: rams
    // an enemy, else passes through a gunner or lands beside one, else meets none.
    LungeMeeting lungeMeeting(engine::Vec3 position, engine::Vec3 forward) const;
    // The heading, within the facing angle of the threat's direction, from which the lunge
    // lands safely; the threat's direction itself when there is none.
    engine::Vec3 shieldHeading(engine::Vec3 knight, engine::Vec3 threat) const;

    engine::Ref<CoreController> core_;
    BotSkill skill_;
    engine::SeededRandom random_;
    DelayedSight sight_{kCasualReaction};
    float aimError_ = 0;       // degrees, of the current salvo
    bool threatened_ = false;  // in the last frame of play
    engine::Ref<Section> mapped_;
    SectionMap map_;
    PathField field_;
    std::vector<Bullet*> bullets_;
    std::vector<BulletView> views_;
    engine::Vec2 centre_{0.0f};
    bool down_ = false;
    float lastThreatTime_ = -1e9f;
    LungeReach lunge_;  // of the knight being played
    ScreenTaps screens_;
    int lastTapFrame_ = -kTapInterval;
    BotAction lastAction_ = BotAction::None;
};

}  // namespace game
