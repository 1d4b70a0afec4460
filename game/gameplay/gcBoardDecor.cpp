#include "game/gameplay/gcBoardDecor.h"

#include "engine/core/QORParse.h"

gcBoardDecor::gcBoardDecor(gcLevelSettings& levelSettings) : settings(&levelSettings) {}

bool gcBoardDecor::Load() { return true; }

void gcBoardDecor::AcquireResources() {}

void gcBoardDecor::ReleaseResources() {}

void gcBoardDecor::Update() {}

void gcBoardDecor::DrawBlocks() {}

void gcBoardDecor::DrawUpperPanel() {}

void gcBoardDecor::DrawLeftPanel() {}

void gcBoardDecor::DrawHighlight() {}

void gcBoardDecor::Draw() {}

void gcBoardDecor::ClearErrorMarks() {}

void gcBoardDecor::ExecuteCommand(const std::vector<std::string>& words) {
    if (words.size() > 2 && words[0] == "errors" && words[1] == "is_visible")
        errorPanelVisible = QOR::ToBool(words[2]) ? 1 : 0;
}
