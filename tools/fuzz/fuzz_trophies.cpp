// libFuzzer target: the input is read as trophies.xml by the trophy list, over the shipped
// pictures. Every trophy's pictures are acquired and drawn, and every condition is tested with
// reports of each value type, below, at and beyond its value, as the game reports them; earned
// trophies are announced. Run through tools/fuzz/run.sh.
#include <pugixml.hpp>

#include <algorithm>
#include <cstdint>

#include "engine/core/QCEventDispatcher.h"
#include "engine/services/G_TROPHY.h"
#include "engine/services/QCTrophyList.h"
#include "tools/fuzz/QCFuzzStage.h"

namespace {
struct World {
    QCFuzzStage stage;
    QCEventDispatcher dispatcher;

    World() {
        stage.Write("fuzz/trophies.xml", nullptr, 0);
        stage.MountAll();
    }
};

void Report(QCTrophyList& list, const G_TROPHY& trophy, const QS_TROPHY_CONDITION& condition) {
    for (int32_t type : {QS_TROPHY_CONDITION::kBool, QS_TROPHY_CONDITION::kFloat, QS_TROPHY_CONDITION::kInt,
                         QS_TROPHY_CONDITION::kUnsigned}) {
        for (double factor : {0.0, 0.5, 1.0, 2.0, -1.0}) {
            QS_TROPHY_CONDITION event;
            event.name = condition.name;
            event.valueType = type;
            event.boolValue = factor > 0.0 ? 1 : 0;
            event.floatValue = condition.floatValue * static_cast<float>(factor);
            const double scaledInt = std::clamp(condition.intValue * factor, double{INT32_MIN}, double{INT32_MAX});
            event.intValue = static_cast<int32_t>(scaledInt);
            event.uintValue = static_cast<uint32_t>(std::clamp(condition.uintValue * factor, 0.0, double{UINT32_MAX}));
            list.TestTrophy(trophy.name, event);
        }
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World world;
    world.stage.BeginInput();
    world.stage.Write("fuzz/trophies.xml", data, size);
    {
        QCTrophyList list;
        list.dispatcher = &world.dispatcher;
        list.Load("fuzz trophies.xml");
        for (const auto& trophy : list.trophies) {
            trophy->imageOpen.AcquireTexture();
            trophy->imageClose.AcquireTexture();
            world.stage.DrawFrame([&trophy] {
                trophy->imageOpen.Draw();
                trophy->imageClose.Draw();
            });
            for (const QS_TROPHY_CONDITION& condition : trophy->conditions) Report(list, *trophy, condition);
            trophy->imageOpen.ReleaseTexture();
            trophy->imageClose.ReleaseTexture();
        }
        list.Destruct();
    }
    world.stage.EndInput();
    return 0;
}
