// Throughput of the repository's two readers against the tools they must keep up with: every
// entry of a 50 MB deflated zip pack read through resource names, next to `unzip -p` on the same
// pack; and a 50 MB packed loose file, next to a bare lzo1x_decompress_safe loop on its stream.
// The ratio of each pair is the figure to watch (at most 1.2).
#include <benchmark/benchmark.h>
#include <lzo/lzo1x.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/resources/QCResourceManager.h"
#include "engine/resources/QS_APP_PATHS.h"
#include "tools/qorlzo/QORLzoPack.h"

namespace {
namespace fs = std::filesystem;

// 50 MB here is 52,428,800 bytes. Divided by 200 files it gives exactly 262,144 bytes each, with
// no remainder, so the pack's contents add up to kTotal and the throughput figures stay true. Keep
// the division exact when changing either number.
constexpr size_t kTotal = 50u << 20;
constexpr size_t kFiles = 200;

// Data that compresses the way game content does: markup with numbers, some noise.
std::vector<unsigned char> Content(size_t count, uint32_t seed) {
    static const char* const words[] = {"<cell type=\"", "\" x=\"", "\" y=\"", "\"/>\n", "<row index=\"", "</row>\n"};
    // A fixed seed gives the same bytes on each run, so results can be compared between runs.
    std::mt19937 random(seed);
    std::vector<unsigned char> bytes;
    bytes.reserve(count);
    while (bytes.size() < count) {
        std::string piece = words[random() % 6] + std::to_string(random() % 100000);
        bytes.insert(bytes.end(), piece.begin(), piece.end());
        bytes.push_back(static_cast<unsigned char>(random()));
    }
    // The last piece usually runs past the requested size; the surplus is cut off here.
    bytes.resize(count);
    return bytes;
}

void Write(const fs::path& path, const std::vector<unsigned char>& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// One Resources folder for the whole run, holding the pack and the packed file.
struct QS_BENCH_FOLDER {
    fs::path start;
    fs::path resources;
    QCResourceManager manager;
    std::vector<unsigned char> packed;

    QS_BENCH_FOLDER() {
        char name[] = "/tmp/qor-bench-XXXXXX";
        start = ::mkdtemp(name);
        resources = start / "Resources";
        for (size_t i = 0; i < kFiles; ++i) {
            // The file's index is its seed, so the files differ from one another.
            Write(resources / "content" / ("file" + std::to_string(i) + ".xml"), Content(kTotal / kFiles, uint32_t(i)));
        }
        // Zipping from inside the content folder keeps that folder out of the entry names. The
        // lookup "pack.zip file0.xml" further down depends on this.
        std::string zip = "cd '" + resources.string() + "/content' && zip -q -r ../pack.zip .";
        if (std::system(zip.c_str()) != 0) std::abort();
        // The packed bytes are also kept in memory, so the bare loop decodes the same stream that
        // the repository reads from disk.
        packed = QOR::PackLzo(Content(kTotal, 1000), true);
        Write(resources / "loose" / "big.bin", packed);
        fs::current_path(start);
        QOR::InitAppPaths();
        QOR::gResources = &manager;
        // Mounting comes last because the files, the paths and the global manager must be in
        // place. A failed mount aborts, since no figure would mean anything without it.
        if (manager.MountGroup("pack.zip") != 1 || manager.MountGroup("loose") != 1) std::abort();
    }
    ~QS_BENCH_FOLDER() {
        QOR::gResources = nullptr;
        fs::current_path("/");
        fs::remove_all(start);
    }
};

QS_BENCH_FOLDER& Folder() {
    static QS_BENCH_FOLDER folder;
    return folder;
}

void BM_UnzipCommand(benchmark::State& state) {
    // Calling Folder() here builds the content before the loop. The measured time does include
    // starting a shell and the unzip process in each pass.
    const std::string command = "unzip -p '" + (Folder().resources / "pack.zip").string() + "' > /dev/null";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) state.SkipWithError("unzip failed");
    }
    // Counts unpacked bytes, not the size of the pack, so that the rates of the four benchmarks
    // are directly comparable.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kTotal));
}

void BM_RepositoryReadsEveryPackEntry(benchmark::State& state) {
    QCResourceManager& manager = Folder().manager;
    std::vector<QS_RESOURCE*> entries;
    // The entries are looked up before the loop, so only reading and freeing are timed.
    for (size_t i = 0; i < kFiles; ++i) entries.push_back(manager.Find("pack.zip file" + std::to_string(i) + ".xml"));
    for (auto _ : state) {
        for (QS_RESOURCE* entry : entries) {
            if (entry->LoadData(QOR::AppPaths()) != 1) state.SkipWithError("read failed");
            // Freed straight away so that the next pass has to read the entry again, and so that
            // the unpacked entries do not pile up in memory.
            entry->FreeData();
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kTotal));
}

void BM_BareLzoDecompress(benchmark::State& state) {
    const std::vector<unsigned char>& packed = Folder().packed;
    // LZO requires this call before its other functions are used.
    lzo_init();
    for (auto _ : state) {
        // The buffer is allocated inside the loop, so its cost counts. This form of new leaves the
        // bytes uninitialised, so no time goes into clearing them.
        std::unique_ptr<unsigned char[]> output(new unsigned char[kTotal + 1]);
        // The size works both ways: the capacity going in, the number of bytes produced coming
        // out. It therefore has to be set again in each pass.
        lzo_uint size = kTotal;
        // The first 10 bytes precede the compressed stream, so they are skipped and taken off the
        // length. Decompression needs no work memory, hence the null pointer.
        if (lzo1x_decompress_safe(packed.data() + 10, packed.size() - 10, output.get(), &size, nullptr) != LZO_E_OK) {
            state.SkipWithError("decompression failed");
        }
        benchmark::DoNotOptimize(output.get());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kTotal));
}

// Unlike the bare loop, which starts from bytes already in memory, this goes through the
// repository's whole loading path.
void BM_RepositoryReadsPackedFile(benchmark::State& state) {
    QS_RESOURCE* entry = Folder().manager.Find("loose big.bin");
    for (auto _ : state) {
        if (entry->LoadData(QOR::AppPaths()) != 1) state.SkipWithError("read failed");
        entry->FreeData();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kTotal));
}

// Wall time is essential here: unzip runs in a child process, whose CPU time is not charged to
// this one.
BENCHMARK(BM_UnzipCommand)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RepositoryReadsEveryPackEntry)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BareLzoDecompress)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RepositoryReadsPackedFile)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace

BENCHMARK_MAIN();
