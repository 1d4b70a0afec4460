#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class G_TROPHY;
class QCEventDispatcher;
struct QS_TROPHY_CONDITION;

// The trophies of the trophies file in file order. A trophy earned through TestTrophy is
// announced to every listener of kAchievedEvent with a Closure<G_TROPHY*>.
class QCTrophyList {
public:
    static constexpr int32_t kAchievedEvent = -1;

    QCTrophyList();
    QCTrophyList(const QCTrophyList&) = delete;
    QCTrophyList& operator=(const QCTrophyList&) = delete;
    ~QCTrophyList();

    // Appends a trophy per child element of the resource's "trophies" element. False, reported
    // and nothing added, when the resource or that element is missing.
    bool Load(std::string_view resourceName);
    // The first trophy of exactly that name; null when none has it.
    G_TROPHY* Find(std::string_view name) const;
    // Tests the named trophy with the reported value; when that earns it, the dispatcher (if
    // any) announces it. False for an unknown name.
    bool TestTrophy(std::string_view name, const QS_TROPHY_CONDITION& event);
    void Destruct();

    std::vector<std::unique_ptr<G_TROPHY>> trophies;
    QCEventDispatcher* dispatcher = nullptr;  // not owned
};
