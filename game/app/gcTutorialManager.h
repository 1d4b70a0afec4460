#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>

class QCPackManager;
class QCWindow;
class QCWindowManager;

// The tutorial's steps: every level of the tutorial packs owns an ordered list of step windows,
// made at start-up from the files of the level's tutorial folder that suit the edition. One step
// is current at a time; showing another closes it.
class gcTutorialManager {
public:
    // Made on first use, gone at process exit.
    static gcTutorialManager& Get();
    gcTutorialManager(const gcTutorialManager&) = delete;
    gcTutorialManager& operator=(const gcTutorialManager&) = delete;

    // Forgets what an earlier start made, then creates the step windows of every tutorial level
    // from its files that pass the postfix filter. A file whose window is no step is skipped.
    void Init(const QCPackManager& packs, QCWindowManager& windows, std::string_view postfix);
    // Step n of the named tutorial becomes current (the current one restarts when it is that
    // step); past the last step, or for a name without steps, the current step only closes.
    void ShowStep(std::string_view name, int32_t n);
    // The step after the current one.
    void NextStep();
    // The current step closes at once and the tutorial is forgotten (the level was left).
    void Leave();
    // Everything is forgotten; the windows belong to their manager, which deletes them.
    void Clear();

    // A file name without '_' is kept; otherwise the text from the first '_' up to the first '.'
    // after it (or to the end) must be the postfix. The whole resource name is searched.
    static bool KeepsFile(std::string_view resourceName, std::string_view postfix);

    QCWindow* CurrentWindow() const { return current; }
    const std::string& CurrentName() const { return currentName; }
    int32_t CurrentIndex() const { return currentIndex; }
    const std::map<std::string, std::deque<std::string>, std::less<>>& Steps() const { return steps; }

private:
    gcTutorialManager() = default;
    ~gcTutorialManager() = default;
    void CloseCurrent();

    QCWindowManager* windows = nullptr;
    QCWindow* current = nullptr;
    std::map<std::string, std::deque<std::string>, std::less<>> steps;
    std::string currentName;
    int32_t currentIndex = 0;
};
