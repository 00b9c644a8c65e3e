// Scene singletons, required-component lookups and layer fields.
#include <gtest/gtest.h>

#include "engine/core/assets.h"
#include "engine/core/json_reader.h"
#include "engine/core/json_writer.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "toolkit/core/components_utils.h"
#include "toolkit/core/single_layer.h"
#include "toolkit/core/unique_instance.h"

namespace {

// Passes itself to the base template, so Instance hands back a Settings. The counter shows how
// many times the set-up hook ran on each component, apart from which one is registered.
struct Settings : toolkit::UniqueInstance<Settings> {
    int awakened = 0;
    void AwakeInstance() override { ++awakened; }
};

TEST(UniqueInstanceTest, SecondInstanceWarnsAndFirstStaysRegistered) {
    engine::Scene scene;
    EXPECT_EQ(Settings::Instance(scene), nullptr);
    // The capture must exist before the components are added, because the warning is logged while
    // the second one is being added.
    engine::log::Capture capture;
    Settings& first = scene.createObject("A").addComponent<Settings>();
    Settings& second = scene.createObject("B").addComponent<Settings>();
    EXPECT_EQ(Settings::Instance(scene), &first);
    EXPECT_EQ(first.awakened, 1);
    EXPECT_EQ(second.awakened, 1);  // a duplicate runs its set-up too
    // Comparing the whole list checks both the text and that exactly one warning came. The type
    // name is printed with its namespace, so moving Settings out of the unnamed namespace changes
    // the expected string.
    EXPECT_EQ(capture.texts(engine::log::Level::Warning),
              std::vector<std::string>{
                  "There is more than one instance of type (anonymous namespace)::Settings"});
    EXPECT_TRUE(second.isActiveAndEnabled());
}

TEST(UniqueInstanceTest, DestroyedInstanceIsNotHandedOutAndTheNextOneRegisters) {
    engine::Scene scene;
    Settings& first = scene.createObject("A").addComponent<Settings>();
    // The removal takes effect within the call, so the lookup below needs no frame in between. The
    // reference first is not used after this.
    scene.destroyImmediate(first.gameObject());
    EXPECT_EQ(Settings::Instance(scene), nullptr);
    // Opened after the destruction, so the zero count below is about the registration of next
    // alone: a destroyed instance does not count as a duplicate.
    engine::log::Capture capture;
    Settings& next = scene.createObject("B").addComponent<Settings>();
    EXPECT_EQ(Settings::Instance(scene), &next);
    EXPECT_EQ(capture.count(engine::log::Level::Warning), 0u);
}

TEST(UniqueInstanceTest, InactiveObjectRegistersWhenFirstActivated) {
    engine::Scene scene;
    engine::GameObject& holder = scene.createObject("Holder");
    // Switched off before the component is added, so waking, and the registration that comes with
    // it, waits for setActive(true).
    holder.setActive(false);
    Settings& settings = holder.addComponent<Settings>();
    EXPECT_EQ(Settings::Instance(scene), nullptr);
    holder.setActive(true);
    EXPECT_EQ(Settings::Instance(scene), &settings);
}

TEST(UniqueInstanceTest, EachSceneHasItsOwnInstance) {
    engine::Scene a, b;
    // One capture spans both additions. A registry shared between scenes would have warned at the
    // second one.
    engine::log::Capture capture;
    Settings& inA = a.createObject("A").addComponent<Settings>();
    Settings& inB = b.createObject("B").addComponent<Settings>();
    EXPECT_EQ(capture.count(engine::log::Level::Warning), 0u);
    EXPECT_EQ(Settings::Instance(a), &inA);
    EXPECT_EQ(Settings::Instance(b), &inB);
}

struct Part : engine::Component {};
// Never added to an object in these tests, so a lookup for it has to fail.
struct Missing : engine::Component {};

TEST(ComponentsUtilsTest, LookupsFillOnlyEmptyReferences) {
    engine::Scene scene;
    engine::GameObject& root = scene.createObject("Root");
    engine::GameObject& child = scene.createObject("Child", &root);
    Part& rootPart = root.addComponent<Part>();
    Part& childPart = child.addComponent<Part>();
    Part& other = scene.createObject("Other").addComponent<Part>();
    Settings& onChild = child.addComponent<Settings>();

    using toolkit::ComponentsUtils;
    // This overload returns the component itself. The ones below fill a reference and return
    // whether it counts as present.
    EXPECT_EQ(ComponentsUtils::GetRequiredComponent<Part>(onChild), &childPart);

    engine::Ref<Part> ref(&other);  // already set: kept, even where no Part would be found
    EXPECT_TRUE(ComponentsUtils::GetRequiredComponent(onChild, ref));
    // Child has a Part of its own, so a lookup that ignored the existing value would have written
    // childPart here.
    EXPECT_EQ(ref.get(), &other);

    engine::Ref<Part> empty;
    EXPECT_TRUE(ComponentsUtils::GetRequiredComponentInParent(onChild, empty));
    // The parent search begins at the component's own object: childPart is found before rootPart.
    EXPECT_EQ(empty.get(), &childPart);

    engine::Ref<Missing> none;
    EXPECT_FALSE(ComponentsUtils::GetRequiredComponentInChildren(rootPart, none));
    child.setActive(false);  // inactive descendants are not searched
    engine::Ref<Part> fromRoot;
    EXPECT_TRUE(ComponentsUtils::GetRequiredComponentInChildren(rootPart, fromRoot));
    // The child search also begins at the own object, so rootPart is found although the only child
    // is inactive.
    EXPECT_EQ(fromRoot.get(), &rootPart);
}

TEST(ComponentsUtilsTest, DeadReferenceIsRefilledOnlyByTheOwnObjectLookup) {
    engine::Scene scene;
    engine::GameObject& root = scene.createObject("Root");
    Part& own = root.addComponent<Part>();
    Part& doomed = scene.createObject("Doomed").addComponent<Part>();
    // Two references to the same doomed component, so each kind of lookup starts from the same
    // dead state.
    engine::Ref<Part> a(&doomed), b(&doomed);
    scene.destroyImmediate(doomed.gameObject());

    EXPECT_TRUE(toolkit::ComponentsUtils::GetRequiredComponent(own, a));
    EXPECT_EQ(a.get(), &own);
    // The child and parent lookups take a once-set reference as present.
    EXPECT_TRUE(toolkit::ComponentsUtils::GetRequiredComponentInChildren(own, b));
    // True from this lookup therefore does not promise a usable pointer; the caller may still get
    // null.
    EXPECT_EQ(b.get(), nullptr);
}

TEST(SingleLayerTest, SetKeepsOnlyLayersOneToThirtyOne) {
    struct Case {
        int set;
        int index;
        std::uint32_t mask;
    };
    // The first three values are just outside the range or zero and leave the earlier 4 in place.
    // 1 and 31 are the accepted ends, with masks 1 << 1 = 2 and 1 << 31 = 0x80000000, which is why
    // the mask is unsigned.
    const Case cases[] = {
        {0, 4, 1u << 4}, {-1, 4, 1u << 4}, {32, 4, 1u << 4}, {1, 1, 2u}, {31, 31, 0x80000000u}};
    for (const Case& c : cases) {
        toolkit::SingleLayer layer;
        // Starts from 4 and not from the default 0, so that a refused Set(0) can be told from an
        // accepted one.
        layer.Set(4);
        layer.Set(c.set);
        EXPECT_EQ(layer.LayerIndex(), c.index) << "Set(" << c.set << ")";
        EXPECT_EQ(layer.Mask(), c.mask) << "Set(" << c.set << ")";
    }
    // A fresh layer holds index 0, giving 1 << 0 = 1, even though Set refuses 0.
    EXPECT_EQ(toolkit::SingleLayer{}.Mask(), 1u);
}

struct BulletLayers {
    toolkit::SingleLayer ally;
    toolkit::SingleLayer enemy;
    // Reading and writing both go through this one function, so the keys in a saved record match
    // those looked up on loading.
    void visitFields(engine::FieldVisitor& v) {
        engine::visit(v, "ally", ally);
        engine::visit(v, "enemy", enemy);
    }
};

TEST(SingleLayerTest, LoadsByLayerNameOrIndex) {
    // The layer table is shared by the whole process. The copy is put back at the end so that the
    // name given to layer 9 does not reach other tests.
    engine::LayerTable saved = engine::layers();
    engine::layers().names[9] = "BulletAlly";
    std::string error;
    auto json = engine::parseJson(
        R"({"ally": {"m_LayerIndex": "BulletAlly"}, "enemy": {"m_LayerIndex": 12}})", error);
    ASSERT_TRUE(json) << error;
    engine::Assets assets(engine::defaultContentDir());
    BulletLayers layers;
    ASSERT_TRUE(engine::readRecord(
        *json, assets, [&](engine::FieldVisitor& v) { layers.visitFields(v); }, error))
        << error;
    // The text was looked up in the table and gave 9, while the number 12 was taken as it stands,
    // without needing a name.
    EXPECT_EQ(layers.ally.LayerIndex(), 9);
    EXPECT_EQ(layers.enemy.LayerIndex(), 12);

    // A name that is not in the table fails the whole read; it does not quietly become some
    // default layer.
    auto unknown = engine::parseJson(R"({"ally": {"m_LayerIndex": "Nowhere"}})", error);
    EXPECT_FALSE(engine::readRecord(
        *unknown, assets, [&](engine::FieldVisitor& v) { layers.visitFields(v); }, error));
    engine::layers() = saved;
}

TEST(SingleLayerTest, ALayerWithoutANameIsSavedByNumber) {
    engine::LayerTable saved = engine::layers();
    engine::layers().names[9] = "BulletAlly";
    BulletLayers layers;
    layers.ally.Set(9);
    layers.enemy.Set(12);  // no name: layers 1 to 8 are unnamed too, so a name cannot say which
    const engine::Json written =
        engine::writeRecord([&](engine::FieldVisitor& v) { layers.visitFields(v); });
    // Layer 9 has a name, so the name is written and not the number. A saved record thus follows
    // the layer if the table is reordered.
    EXPECT_EQ(written["ally"]["m_LayerIndex"], "BulletAlly");
    EXPECT_EQ(written["enemy"]["m_LayerIndex"], 12);
    BulletLayers back;
    std::string error;
    engine::Assets assets(engine::defaultContentDir());
    ASSERT_TRUE(engine::readRecord(
        written, assets, [&](engine::FieldVisitor& v) { back.visitFields(v); }, error))
        << error;
    // Read back into a fresh object, both forms give the indices that were set: 9 through its
    // name, 12 directly.
    EXPECT_EQ(back.ally.LayerIndex(), 9);
    EXPECT_EQ(back.enemy.LayerIndex(), 12);

    auto blank = engine::parseJson(R"({"ally": {"m_LayerIndex": ""}})", error);
    EXPECT_FALSE(engine::readRecord(
        *blank, assets, [&](engine::FieldVisitor& v) { back.visitFields(v); }, error));
    engine::layers() = saved;
}

}  // namespace
