#pragma once
// How the knight of an autoplay run died, told by the first of its deaths: a death zone (the
// water) or its hit points gone, and then by what took the last one (a bullet or a touch).
#include <string>

namespace game {
class Player;
}  // namespace game

namespace deflect::app {

inline constexpr const char* kFellIntoWater = "fell into water";
inline constexpr const char* kShot = "shot";
inline constexpr const char* kRammed = "rammed";

class LossCause {
public:
    // Listens to the knight's death handler and hit points for as long as they live.
    void watch(game::Player& player);
    // One of the three names above; empty while the knight lives.
    const std::string& cause() const { return cause_; }

private:
    std::string lastHit_;
    std::string cause_;
};

}  // namespace deflect::app
