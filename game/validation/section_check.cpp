#include "game/validation/section_check.h"

#include <algorithm>
#include <cmath>

#include "engine/core/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "game/config/core_behaviour.h"
#include "game/config/core_def.h"
#include "game/enemies/ai.h"
#include "game/enemies/ai_patrol.h"
#include "game/enemies/ai_spawner.h"
#include "game/level/ground_generator.h"
#include "game/level/section.h"
#include "game/validation/ground_placement.h"
#include "game/validation/ground_regions.h"
#include "game/validation/scratch_scene.h"
#include "toolkit/core/pools_manager.h"

namespace game {
namespace {

// The scratch object the section is built under, which log lines name in object paths.
constexpr const char* kHolder = "(validation)";

std::string withoutHolder(std::string text) {
    const std::string prefix = std::string(kHolder) + "/";
    for (size_t at = text.find(prefix); at != std::string::npos; at = text.find(prefix, at))
        text.erase(at, prefix.size());
    return text;
}

// The warnings and errors written while a section was built, one problem each.
void addLogLines(const engine::log::Capture& capture, const std::string& file,
                 std::vector<std::string>& problems) {
    for (const engine::log::Entry& entry : capture.entries())
        if (entry.level != engine::log::Level::Info)
            problems.push_back(file + std::string(kWhileBuilding) + withoutHolder(entry.text));
}

// What the checks of one built section share.
struct BuiltSection {
    std::string file;
    const engine::GameObject* root = nullptr;
    GroundGenerator* ground = nullptr;
    std::vector<WallFootprint> walls;
    GroundRegions regions;
    std::vector<std::string>* problems = nullptr;

    // "<file>: the section <name> <what>"
    void sectionProblem(const std::string& what) const {
        problems->push_back(file + ": the section " + root->name() + " " + what);
    }
    // "<file>: <object path from the section's root> (<component>): <what>"
    void objectProblem(const engine::GameObject& object, const char* component,
                       const std::string& what) const {
        const std::string prefix = root->parent() ? root->parent()->path() + "/" : "";
        problems->push_back(file + ": " + object.path().substr(prefix.size()) + " (" + component +
                            "): " + what);
    }
};

// The built tiles of one type, in list order (the game keeps the last).
std::vector<TilePos> builtTiles(const GroundGenerator& ground, TileType type) {
    std::vector<TilePos> found;
    for (const GroundTile& tile : ground.tiles)
        if (tile.type == type && tile.full && ground.IsTileValid(tile)) found.push_back(tile.Pos());
    return found;
}

void checkStartAndEnd(const BuiltSection& s) {
    const std::vector<TilePos> starts = builtTiles(*s.ground, TileType::START);
    const std::vector<TilePos> ends = builtTiles(*s.ground, TileType::END);
    for (const auto& [tiles, name] : {std::pair{&starts, "START"}, {&ends, "END"}}) {
        if (tiles->size() < 2) continue;
        std::string at;
        for (const TilePos pos : *tiles) at += (at.empty() ? "" : ", ") + TileText(pos);
        s.sectionProblem("has " + std::to_string(tiles->size()) + " " + name + " tiles (" + at +
                         "); it needs exactly one");
    }
    if (starts.empty() || ends.empty()) return;  // said by SectionProblems
    const TilePos start = starts.back(), end = ends.back();
    if (!s.regions.joined(start, end))
        s.sectionProblem("has no walkable path from its START tile " + TileText(start) +
                         " to its END tile " + TileText(end));
}

// The legs an enemy walks, straight, along a route: from its spawner to the first point, then
// from each point to the next and from the last back to the first; with randomOrder from any
// point to any other.
struct Leg {
    size_t to;
    int from;              // the point's index, or -1 for the spawner
    std::string fromText;  // "the spawner Spawner6" or "patrolPoints[0]"
    engine::Vec3 start;
};

std::vector<Leg> legsOf(const AIPatrol& patrol, const AiSpawner* spawner) {
    const size_t n = patrol.patrolPoints.size();
    const auto point = [&](size_t i) { return patrol.patrolPoints[i].position; };
    const auto name = [](size_t i) { return "patrolPoints[" + std::to_string(i) + "]"; };
    std::vector<Leg> legs;
    if (n == 0) return legs;
    if (spawner)
        legs.push_back({0, -1, "the spawner " + spawner->gameObject().name(),
                        spawner->transform().position()});
    // A leg walked both ways is checked once.
    std::vector<std::pair<size_t, size_t>> seen;
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = 0; j < n; ++j) {
            const bool walked = patrol.randomOrder || j == (i + 1) % n;
            const std::pair<size_t, size_t> pair{std::min(i, j), std::max(i, j)};
            if (!walked || i == j || std::find(seen.begin(), seen.end(), pair) != seen.end())
                continue;
            seen.push_back(pair);
            legs.push_back({j, int(i), name(i), point(i)});
        }
    }
    return legs;
}

// A point is reached when the enemy, which walks on the level of its spawner, comes within
// reachPointRadius of it in all three dimensions.
void checkPatrol(const BuiltSection& s, const AIPatrol& patrol, const AiSpawner* spawner) {
    const auto where = [&](size_t i) {
        return "patrolPoints[" + std::to_string(i) + "].position " +
               PointText(patrol.patrolPoints[i].position) + ": ";
    };
    std::vector<bool> placed(patrol.patrolPoints.size(), true);
    for (size_t i = 0; i < patrol.patrolPoints.size(); ++i) {
        const engine::Vec3 point = patrol.patrolPoints[i].position;
        if (std::string problem = PlacementProblem(*s.ground, s.walls, point); !problem.empty()) {
            s.objectProblem(patrol.gameObject(), "AIPatrol", where(i) + problem);
            placed[i] = false;
        } else if (spawner && std::abs(point.y - spawner->transform().position().y) >
                                  patrol.reachPointRadius) {
            s.objectProblem(patrol.gameObject(), "AIPatrol",
                            where(i) +
                                "is never reached: its height is more than reachPointRadius " +
                                NumberText(patrol.reachPointRadius) + " from the spawner's");
        }
    }
    // A leg from or to a misplaced end says nothing more.
    const bool spawnerPlaced =
        spawner && PlacementProblem(*s.ground, s.walls, spawner->transform().position()).empty();
    for (const Leg& leg : legsOf(patrol, spawner)) {
        const bool fromPlaced = leg.from < 0 ? spawnerPlaced : placed[size_t(leg.from)];
        if (!placed[leg.to] || !fromPlaced) continue;
        const std::string problem =
            WalkProblem(*s.ground, s.walls, leg.start, patrol.patrolPoints[leg.to].position);
        if (!problem.empty())
            s.objectProblem(patrol.gameObject(), "AIPatrol",
                            where(leg.to) + "the walk from " + leg.fromText + " " +
                                PointText(leg.start) + " " + problem);
    }
}

// Empty when the spawner has an enemy template to create, else why not.
std::string enemyProblem(const AiSpawner& spawner) {
    const engine::AssetRef<engine::Template>* prefab = spawner.GetPrefab();
    if (!prefab) return "no enemy to create: no forcePrefab, and the configuration has no aiPrefab";
    if ((*prefab)->root().getComponent<AI>()) return "";
    const std::string field = prefab == &spawner.forcePrefab ? "forcePrefab" : "the aiPrefab";
    return field + " " + prefab->path() + " is no enemy: its root has no AI";
}

// The spawners that can create their enemy.
std::vector<AiSpawner*> checkSpawnersAndPatrols(const BuiltSection& s) {
    std::vector<AiSpawner*> ready;
    std::vector<const AIPatrol*> checked;
    for (AiSpawner* spawner : s.root->getComponentsInChildren<AiSpawner>()) {
        const engine::Vec3 at = spawner->transform().position();
        if (std::string problem = enemyProblem(*spawner); !problem.empty())
            s.objectProblem(spawner->gameObject(), "AiSpawner", problem);
        else
            ready.push_back(spawner);
        if (std::string problem = PlacementProblem(*s.ground, s.walls, at); !problem.empty())
            s.objectProblem(spawner->gameObject(), "AiSpawner",
                            "at " + PointText(at) + ": " + problem);
        if (const AIPatrol* patrol = spawner->patrol.get()) {
            checkPatrol(s, *patrol, spawner);
            checked.push_back(patrol);
        }
    }
    // Routes no spawner hands out are still content a designer may mean to use.
    for (const AIPatrol* patrol : s.root->getComponentsInChildren<AIPatrol>())
        if (std::find(checked.begin(), checked.end(), patrol) == checked.end())
            checkPatrol(s, *patrol, nullptr);
    return ready;
}

}  // namespace

std::vector<std::string> InstantiatedSectionProblems(const SectionTemplate& section,
                                                     const engine::AssetRef<CoreDef>& def,
                                                     engine::Assets& assets) {
    std::vector<std::string> problems = SectionProblems(section);
    if (!section || !sectionOf(section)) return problems;

    // As under the game's dynamic container: below the configuration's provider, beside the
    // pools the tiles come from.
    ScratchScene scratch(assets);
    engine::Scene& scene = scratch.scene;
    engine::GameObject& holder = scene.createObject(kHolder);
    holder.setActive(false);
    holder.addComponent<CoreDefProvider>().coreDef = def;
    engine::GameObject& pools = scene.createObject("Pools", &holder);
    pools.addComponent<toolkit::PoolsManager>().poolsContainer =
        engine::Ref<engine::GameObject>(scene.createObject("Pooled", &pools));
    holder.setActive(true);

    BuiltSection s;
    s.file = section.path();
    s.problems = &problems;
    {
        engine::log::Capture capture;
        engine::GameObject& object = engine::instantiate(*section, scene, &holder.transform());
        s.root = &object;
        if (Section* built = object.getComponent<Section>()) {
            built->Setup(def.get());
            s.ground = built->Ground();
        }
        // The game builds a section where its template stands, then moves it to the origin;
        // patrol points, in world coordinates, stay where they are.
        object.transform().setPosition(engine::Vec3(0.0f));
        addLogLines(capture, s.file, problems);
    }
    if (!s.ground || !s.ground->Def()) return problems;
    s.walls = BuiltWalls(*s.ground);
    s.regions = FindGroundRegions(*s.ground);
    checkStartAndEnd(s);
    const std::vector<AiSpawner*> ready = checkSpawnersAndPatrols(s);
    // Last, as the game does once the section stands: each spawner creates its enemy (which
    // takes a copy of the patrol, so the routes were checked before).
    engine::log::Capture capture;
    for (AiSpawner* spawner : ready) spawner->Spawn();
    addLogLines(capture, s.file, problems);
    return problems;
}

}  // namespace game
