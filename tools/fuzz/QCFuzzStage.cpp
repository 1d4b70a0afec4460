/*
 * Builds a small engine in a temporary folder and resets it around each fuzz input. The
 * constructor points the engine's global repository, renderer and input at objects the stage owns,
 * so only one stage can be in use at a time. Files are put under Resources/ first and MountAll
 * then turns their folders into groups; after that each input runs between BeginInput and
 * EndInput, with its frames in between. The functions at the end turn a parsed document or a
 * widget tree into bounded lists for the targets to work through.
 */
#include "tools/fuzz/QCFuzzStage.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <utility>

#include "engine/core/QS_APP_HOOKS.h"
#include "engine/graphics/QORPictures.h"
#include "engine/graphics/QORRandom.h"
#include "engine/graphics/QS_TRANSFORM3_AUTO.h"
#include "engine/gui/QC_GUI_OBJECT.h"
#include "engine/platform/QCInput.h"
#include "engine/platform/QCRecordingDevice.h"
#include "engine/platform/QCRenderer.h"
#include "engine/resources/QCResourceManager.h"
#include "engine/resources/QS_APP_PATHS.h"
#include "engine/resources/QS_RESOURCE.h"

namespace fs = std::filesystem;

namespace {
constexpr float kFrameTime = 1.0f / 60.0f;

// Setup that fails stops the process, so no input ever runs on a half-made stage.
[[noreturn]] void Refuse(const std::string& what) {
    std::fprintf(stderr, "fuzz stage: %s\n", what.c_str());
    std::abort();
}
}  // namespace

QCFuzzStage::QCFuzzStage() {
    previous = fs::current_path();
    // mkdtemp replaces the X characters in place, so the name must be a writable string and is
    // read only after the call.
    std::string name = (fs::temp_directory_path() / "qor-fuzz-XXXXXX").string();
    if (::mkdtemp(name.data()) == nullptr) Refuse("no temporary folder");
    start = name;
    resources = start / "Resources";
    fs::create_directories(resources);
    // Only the top-level entries are linked. A Copy or Write whose path begins with one of them
    // would go through the link into the source tree, so targets use folder names of their own.
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(QOR_SOURCE_DIR) / "Resources"))
        fs::create_directory_symlink(entry.path(), resources / entry.path().filename());
    fs::current_path(start);
    QOR::InitAppPaths();

    repository = std::make_unique<QCResourceManager>();
    QOR::gResources = repository.get();
    auto recording = std::make_unique<QCRecordingDevice>();
    recording->recordVertices = false;
    recording->recordStates = false;
    // The pointer is taken before the move below; from then on the renderer owns the device, and
    // the pointer is good only as long as the renderer lives.
    device = recording.get();
    renderer = std::make_unique<QCRenderer>();
    if (renderer->InitDevice(0.1f, 0.0f, std::move(recording)) != 1) Refuse("no recording renderer");
    QOR::gRenderer = renderer.get();
    input = std::make_unique<QCInput>();
    QOR::gInput = input.get();
}

// The plain constructor runs first, so Resources/ exists before the copies. The group "gui" takes
// the files of tests/fixtures/gui to Resources/gui.
QCFuzzStage::QCFuzzStage(std::initializer_list<const char*> fixtureGroups) : QCFuzzStage() {
    for (const char* group : fixtureGroups) CopyFiles(std::string("tests/fixtures/") + group, group);
    MountAll();
}

QCFuzzStage::~QCFuzzStage() {
    // Documents and pictures go back first, while the repository and renderer they came from still
    // exist. Each global is cleared before its object is destroyed.
    keptDocuments.clear();
    for (QS_TEXTURE* picture : keptPictures) QOR::ReleaseHeldTexture(picture);
    QOR::PurgeResources();
    QOR::gInput = nullptr;
    input.reset();
    QOR::gRenderer = nullptr;
    renderer.reset();
    QOR::gResources = nullptr;
    repository.reset();
    // Errors are swallowed here because an exception leaving a destructor would end the process.
    std::error_code ignored;
    fs::current_path(previous, ignored);
    fs::remove_all(start, ignored);
}

void QCFuzzStage::Copy(const std::string& source, const std::string& path) {
    fs::create_directories((resources / path).parent_path());
    fs::copy_file(fs::path(QOR_SOURCE_DIR) / source, resources / path, fs::copy_options::overwrite_existing);
}

void QCFuzzStage::CopyFiles(const std::string& sourceFolder, const std::string& path) {
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(QOR_SOURCE_DIR) / sourceFolder))
        if (entry.is_regular_file()) {
            const std::string name = entry.path().filename().string();
            Copy(sourceFolder + "/" + name, path + "/" + name);
        }
}

// Replaces what an earlier input left there. A size of 0 makes an empty file, which is enough for
// MountAll to see the folder as a group.
void QCFuzzStage::Write(const std::string& path, const uint8_t* data, size_t size) {
    const fs::path file = resources / path;
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) Refuse("cannot write " + file.string());
}

bool QCFuzzStage::ReadsAsXml(const std::string& group, const std::string& file) const {
    auto entry = QS_RESOURCE::Create(file);
    entry->groupName = group;
    return entry->GetXml() != nullptr;
}

void QCFuzzStage::MountAll() {
    QOR::MountRepository("");
    // A folder reached through two links is mounted once.
    std::set<std::string> groups;
    // The shipped folders are links, so without following them their files would not be found. The
    // group is the path below Resources/: data/share/font/a.png gives "data/share/font", and a
    // file directly in Resources/ gives ".", already covered by the mount of "".
    for (auto it = fs::recursive_directory_iterator(resources, fs::directory_options::follow_directory_symlink);
         it != fs::recursive_directory_iterator(); ++it) {
        if (!it->is_regular_file()) continue;
        const std::string group = it->path().parent_path().lexically_relative(resources).generic_string();
        if (group != "." && groups.insert(group).second) QOR::MountRepository(group.c_str());
    }
    // Resource names are the group, a space and the file, as in "data/share/font clue.png".
    // Holding these keeps the purge in EndInput from freeing them.
    for (const char* group : {"data/share/font", "data/share/image/gui"}) {
        for (const fs::directory_entry& entry : fs::directory_iterator(resources / group)) {
            const std::string name = std::string(group) + " " + entry.path().filename().string();
            if (entry.path().extension() == ".png") {
                keptPictures.push_back(QOR::AcquireNamedTexture(name));
            } else if (entry.path().extension() == ".xml") {
                if (QCXmlHandle document(name); document) keptDocuments.push_back(std::move(document));
            }
        }
    }
}

void QCFuzzStage::BeginInput() {
    // An input must run the same way whenever it is replayed, so whatever an earlier one may have
    // changed is set again, including the frame time, which a target may alter.
    std::srand(1);
    QOR::SetRandomState(0);
    QOR::gHooks.frameTime = kFrameTime;
    std::fill(std::begin(input->keys), std::end(input->keys), QCInput::kUp);
    input->text[0] = 0;
    input->lastKey = 0;
    input->mouse[0] = QOR::gLayoutWidth / 2;
    input->mouse[1] = QOR::gLayoutHeight / 2;
    device->batches.clear();
    device->pointDraws.clear();
    device->stateLog.clear();
}

void QCFuzzStage::EndInput() { QOR::PurgeResources(); }

void QCFuzzStage::BeginFrame() {
    // Emptied each frame, so the draws of a long input do not pile up.
    device->batches.clear();
    device->pointDraws.clear();
    renderer->BeginFrame();
}

void QCFuzzStage::EndFrame() { renderer->EndFrame(); }

void QCFuzzStage::MoveMouse(float x, float y) {
    input->previousMouseX = input->mouse[0];
    input->previousMouseY = input->mouse[1];
    // Points from data may lie anywhere; the pump only ever reports screen points.
    const auto clamp = [](float value, int32_t high) {
        // Written as a negation so that NaN, which fails every comparison, also gives 0. The upper
        // bound is tested before the cast, since casting a float too large for the integer is
        // undefined. With a high of 1023, 12.7 gives 12 and 5000 gives 1023.
        if (!(value >= 0.0f)) return 0;
        return value >= static_cast<float>(high) ? high : static_cast<int32_t>(value);
    };
    input->mouse[0] = clamp(x, QOR::gLayoutWidth - 1);
    input->mouse[1] = clamp(y, QOR::gLayoutHeight - 1);
}

void QCFuzzStage::PressButton() { input->CountPress(1); }

void QCFuzzStage::ReleaseButton() { input->CountRelease(1); }

void QCFuzzStage::AgeKeys() { input->AgeKeys(); }

namespace QOR::Fuzz {
// A document without any element also fails, so after true document_element() is a real node.
bool ParseXml(pugi::xml_document& document, const uint8_t* data, size_t size) {
    return static_cast<bool>(document.load_buffer(data, size, pugi::parse_default, pugi::encoding_auto));
}

std::vector<pugi::xml_node> Elements(const pugi::xml_document& document, size_t limit) {
    std::vector<pugi::xml_node> elements;
    pugi::xml_node node = document.first_child();
    // Without recursion: the depth of a document is the input's to choose.
    while (node && elements.size() < limit) {
        // Text and other nodes are walked over but not collected. For <a><b/><c/></a> the order is
        // a, b, c, and a limit of 2 stops after b.
        if (node.type() == pugi::node_element) elements.push_back(node);
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node && !node.next_sibling()) node = node.parent();
        // The climb ends at a node with a next sibling, or at null past the document itself, which
        // ends the walk.
        if (node) node = node.next_sibling();
    }
    return elements;
}
}  // namespace QOR::Fuzz

namespace {
void CollectPoints(QC_GUI_OBJECT* widget, size_t limit, std::vector<QOR::Fuzz::Point>& points) {
    for (QC_GUI_OBJECT* child : widget->children) {
        // The vector is shared by all levels of the recursion, so the limit counts the whole tree
        // and not one parent's children.
        if (points.size() >= limit) return;
        QS_TRANSFORM3 world;
        child->transform.GetWorld(world);
        points.push_back({world.position.x, world.position.y});
        CollectPoints(child, limit, points);
    }
}
}  // namespace

namespace QOR::Fuzz {
// Positions are copied out before any clicking, so the list stays usable when widgets move. A null
// root gives an empty list.
std::vector<Point> WidgetPoints(QC_GUI_OBJECT* root, size_t limit) {
    std::vector<Point> points;
    if (root) CollectPoints(root, limit, points);
    return points;
}
}  // namespace QOR::Fuzz
