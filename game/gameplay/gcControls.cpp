#include "game/gameplay/gcControls.h"

#include <algorithm>

#include "engine/core/QORParse.h"

gcControls::gcControls(gcGameplay* owner, HintFunction hintFunction) : gameplay(owner), hint(hintFunction) {}

void gcControls::AddDelegate(gcControl_Delegate* delegate) {
    if (delegate == nullptr || std::find(delegates.begin(), delegates.end(), delegate) != delegates.end()) return;
    delegates.push_back(delegate);
}

bool gcControls::LoadAll() { return true; }

int32_t gcControls::Update() { return 0; }

int32_t gcControls::OnMouseDown(int32_t) { return 0; }

int32_t gcControls::OnMouseUp(int32_t) { return 0; }

int32_t gcControls::OnMouseMove() { return 0; }

void gcControls::ExecuteCommand(const std::vector<std::string>& words) {
    if (words.size() > 1 && words[0] == "is_block") blocked = QOR::ToBool(words[1]) ? 1 : 0;
}

void gcControls::AcquireResources() {}

void gcControls::ReleaseResources() {}

void gcControls::DrawControl(int32_t) {}

bool gcControls::IsSquareTool() const { return true; }

void gcControls::SetHintCount(int32_t count) { hintCount = count; }
