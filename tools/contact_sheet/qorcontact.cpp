// Makes the contact sheet: every picture of tools/art/manifest.tsv on one PNG, so the whole style
// can be seen at once. Strips and single pictures are shown whole, animations by one frame,
// nine-slice sets put together round a sample area, full-screen pictures at a quarter of their
// size; each with its file name in the game's small font. An animation shows its fullest frame;
// white marks such as particles are shown on an ink swatch. Fails (exit 1, with a message) when a
// listed picture is missing, has another size than listed or does not divide by its grid, or
// when a picture under Resources/data/share/image is not listed.
// Command: qorcontact <Resources folder> <manifest.tsv> <output.png>   (the ctest ContactSheet runs it)
#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/QORLog.h"
#include "engine/platform/QS_IMAGE.h"

namespace {
namespace fs = std::filesystem;

constexpr int kSheetWidth = 1800;
constexpr int kPad = 14;
// Colours are written 0xAARRGGBB, the order in which Put and Text take them apart.
constexpr uint32_t kGround = 0xFFDDD6CA;
constexpr uint32_t kSection = 0xFFCFC7B8;
constexpr uint32_t kInk = 0xFF2F3A4A;

// One line of the manifest. The set and piece stay empty unless the line has at least nine fields;
// they matter for the kind "nine" only.
struct Entry {
    std::string resource;
    std::string folder;
    std::string file;
    int width = 0;
    int height = 0;
    std::string kind;
    int columns = 1;
    int rows = 1;
    int frames = 1;
    std::string set;
    std::string piece;
};

// The glyph's rectangle on the font page, its offset from the pen position, and how far the pen
// then moves.
struct Glyph {
    int x = 0, y = 0, width = 0, height = 0, xoffset = 0, yoffset = 0, advance = 0;
};

// The BMFont page and its glyphs, drawn on the CPU.
struct Font {
    QS_IMAGE page;
    std::map<uint32_t, Glyph> glyphs;
    int lineHeight = 0;

    bool Load(const fs::path& xml) {
        pugi::xml_document doc;
        if (!doc.load_file(xml.c_str())) return false;
        pugi::xml_node font = doc.child("font");
        lineHeight = font.child("common").attribute("lineHeight").as_int();
        const std::string pageFile = font.child("pages").child("page").attribute("file").as_string();
        // The page picture is looked up beside the XML file, not in the current directory.
        if (!page.Load((xml.parent_path() / pageFile).string())) return false;
        for (pugi::xml_node c : font.child("chars").children("char")) {
            Glyph g{c.attribute("x").as_int(),       c.attribute("y").as_int(),       c.attribute("width").as_int(),
                    c.attribute("height").as_int(),  c.attribute("xoffset").as_int(), c.attribute("yoffset").as_int(),
                    c.attribute("xadvance").as_int()};
            glyphs[c.attribute("id").as_uint()] = g;
        }
        // Missing attributes read as 0, so a file without a line height is refused here rather
        // than collapsing the layout.
        return lineHeight > 0;
    }

    // Looks up single bytes as glyph ids and passes over those without a glyph, just as
    // Sheet::Text does, so the measured width agrees with the pen's movement there. The unsigned
    // char keeps bytes above 127 from turning negative.
    int Width(const std::string& text) const {
        int w = 0;
        for (unsigned char ch : text) {
            auto it = glyphs.find(ch);
            if (it != glyphs.end()) w += it->second.advance;
        }
        return w;
    }
};

// The canvas, four bytes per pixel in the order red, green, blue, alpha, row after row. The
// constructor paints it opaque, and later drawing blends over that ground and leaves its alpha
// alone.
class Sheet {
public:
    explicit Sheet(int height) {
        image.width = kSheetWidth;
        image.height = height;
        image.rgba.resize(static_cast<size_t>(kSheetWidth) * height * 4);
        Fill(0, 0, kSheetWidth, height, kGround);
    }

    void Fill(int x0, int y0, int w, int h, uint32_t argb) {
        // Clipping happens in the loop bounds because Put does not check its position. With x0 =
        // -4 and w = 10, columns 0 to 5 are painted.
        for (int y = std::max(0, y0); y < std::min(image.height, y0 + h); ++y)
            for (int x = std::max(0, x0); x < std::min(image.width, x0 + w); ++x) Put(x, y, argb);
    }

    // Blends a region of a picture over the sheet; scale 1 or a whole-number shrink.
    void Blend(const QS_IMAGE& picture, int sx, int sy, int w, int h, int dx, int dy, int shrink = 1) {
        // Whole division drops a remainder: a region 10 high shrunk by 4 gives 2 rows and ignores
        // the last 2 source rows. The region must lie inside the picture, as only the sheet side
        // is clipped, in Over.
        for (int y = 0; y < h / shrink; ++y) {
            for (int x = 0; x < w / shrink; ++x) {
                double sum[4] = {0, 0, 0, 0};
                for (int j = 0; j < shrink; ++j)
                    for (int i = 0; i < shrink; ++i) {
                        const uint8_t* p = &picture.rgba[(static_cast<size_t>(sy + y * shrink + j) * picture.width +
                                                          (sx + x * shrink + i)) * 4];
                        const double a = p[3] / 255.0;
                        // Colours are weighted by alpha so that clear pixels do not tint the
                        // average. One opaque white pixel and three clear ones, shrunk by 2, give
                        // white with alpha 64, not a dark grey.
                        for (int k = 0; k < 3; ++k) sum[k] += p[k] * a;
                        sum[3] += a;
                    }
                const double n = static_cast<double>(shrink * shrink);
                const double a = sum[3] / n;
                // A wholly clear block draws nothing, and leaving here keeps the division by
                // sum[3] below from being by zero.
                if (a <= 0.0) continue;
                uint8_t colour[4];
                for (int k = 0; k < 3; ++k) colour[k] = static_cast<uint8_t>(sum[k] / sum[3] + 0.5);
                colour[3] = static_cast<uint8_t>(a * 255.0 + 0.5);
                Over(dx + x, dy + y, colour);
            }
        }
    }

    void Text(const Font& font, const std::string& text, int x, int y, uint32_t argb) {
        for (unsigned char ch : text) {
            auto it = font.glyphs.find(ch);
            if (it == font.glyphs.end()) continue;
            const Glyph& g = it->second;
            for (int j = 0; j < g.height; ++j)
                for (int i = 0; i < g.width; ++i) {
                    const uint32_t p = font.page.PixelARGB(g.x + i, g.y + j);
                    // The font page supplies only the alpha, the glyph's shape; the colour comes
                    // from argb, whose own alpha is not used.
                    const uint8_t colour[4] = {static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 8),
                                               static_cast<uint8_t>(argb), static_cast<uint8_t>(p >> 24)};
                    Over(x + g.xoffset + i, y + g.yoffset + j, colour);
                }
            x += g.advance;
        }
    }

    QS_IMAGE image;

private:
    void Put(int x, int y, uint32_t argb) {
        uint8_t* q = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
        q[0] = static_cast<uint8_t>(argb >> 16);
        q[1] = static_cast<uint8_t>(argb >> 8);
        q[2] = static_cast<uint8_t>(argb);
        q[3] = 255;
    }

    void Over(int x, int y, const uint8_t* rgba) {
        // Glyph offsets and wide captions can reach past the sheet, so such pixels are dropped
        // here.
        if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
        uint8_t* q = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
        const double a = rgba[3] / 255.0;
        for (int k = 0; k < 3; ++k) q[k] = static_cast<uint8_t>(rgba[k] * a + q[k] * (1.0 - a) + 0.5);
    }
};

// One thing on the sheet: a picture region (or a put-together nine-slice) and its caption.
struct Item {
    std::string caption;
    // Stays null for a nine-slice, which uses nine instead. Otherwise it points into Run's map of
    // pictures, which must outlive the item.
    const QS_IMAGE* picture = nullptr;
    // The region is in source pixels, before the shrink.
    int sx = 0, sy = 0, w = 0, h = 0, shrink = 1;
    bool light = false;  // white marks (particles) are shown on an ink swatch
    std::vector<std::pair<const QS_IMAGE*, std::string>> nine;  // ul up ur lt mid rt dl dn dr
    // Divides as Blend's loops do, so the room kept in the layout equals the pixels drawn.
    int ShownWidth() const { return w / shrink; }
    int ShownHeight() const { return h / shrink; }
};

// The frame of an animation with the most cover: the one that shows it best.
int FullestFrame(const QS_IMAGE& picture, int columns, int fw, int fh, int frames) {
    int best = 0;
    double most = -1.0;
    for (int f = 0; f < frames; ++f) {
        double cover = 0.0;
        // Frames run left to right, then down: with 4 columns, frame 6 is in column 2 of row 1,
        // counting from 0. The cover is the sum of the alpha values.
        for (int y = 0; y < fh; ++y)
            for (int x = 0; x < fw; ++x) cover += picture.PixelARGB((f % columns) * fw + x, (f / columns) * fh + y) >> 24;
        // Strictly more, so the earliest of equally full frames is shown.
        if (cover > most) {
            most = cover;
            best = f;
        }
    }
    return best;
}

// Mostly clear, and white where it is drawn: it would vanish on the paper ground.
bool IsLight(const QS_IMAGE& picture, int sx, int sy, int w, int h) {
    double sum = 0.0, cover = 0.0;
    for (int y = sy; y < sy + h; ++y)
        for (int x = sx; x < sx + w; ++x) {
            const uint32_t p = picture.PixelARGB(x, y);
            const double a = (p >> 24) / 255.0;
            // Weighting by alpha makes the mean brightness that of the drawn marks, whatever
            // colour the clear pixels hold.
            sum += a * ((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)) / 3.0;
            cover += a;
        }
    // For a 32 x 32 region the summed alpha must be below 512 and the mean brightness above 235.
    // Testing the cover first keeps an empty region from dividing by zero.
    return cover > 0.0 && cover < 0.5 * w * h && sum / cover > 235.0;
}

// Reads the tab-separated lines into entries and stops at the first bad one. Empty lines and lines
// starting with # are skipped.
bool ReadManifest(const fs::path& file, std::vector<Entry>& entries) {
    std::ifstream in(file);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f;
        std::stringstream ss(line);
        std::string field;
        while (std::getline(ss, field, '\t')) f.push_back(field);
        if (f.size() < 7) {
            QOR::LogError(file.string(), "a line with fewer than 7 fields: " + line);
            return false;
        }
        Entry e;
        e.resource = f[0];
        // Only the first space splits the name, so "a/b c d.png" is the file "c d.png" in folder
        // "a/b".
        const size_t space = e.resource.find(' ');
        if (space == std::string::npos) {
            QOR::LogError(file.string(), "not a resource name: " + e.resource);
            return false;
        }
        e.folder = e.resource.substr(0, space);
        e.file = e.resource.substr(space + 1);
        e.width = std::atoi(f[1].c_str());
        e.height = std::atoi(f[2].c_str());
        e.kind = f[3];
        // Text that is not a number reads as 0; raising it to 1 keeps the later divisions by
        // columns and rows valid.
        e.columns = std::max(1, std::atoi(f[4].c_str()));
        e.rows = std::max(1, std::atoi(f[5].c_str()));
        e.frames = std::max(1, std::atoi(f[6].c_str()));
        if (f.size() > 8) {
            e.set = f[7];
            e.piece = f[8];
        }
        entries.push_back(e);
    }
    return true;
}

// Lays a nine-slice set round an area of 220 x 120, the way the engine does.
void DrawNine(Sheet& sheet, const Item& item, int x, int y) {
    const QS_IMAGE& ul = *item.nine[0].first;
    const QS_IMAGE& dr = *item.nine[8].first;
    // Takes off the corner sizes that Run added to the item, which leaves the 220 x 120 middle.
    const int iw = item.w - ul.width - dr.width;
    const int ih = item.h - ul.height - dr.height;
    // The ul and dr corners set the widths of the outer columns and the heights of the outer rows.
    // With x = 14 and ul 12 wide, the columns start at 14, 26 and 246.
    const int xs[3] = {x, x + ul.width, x + ul.width + iw};
    const int ys[3] = {y, y + ul.height, y + ul.height + ih};
    const int ws[3] = {ul.width, iw, dr.width};
    const int hs[3] = {ul.height, ih, dr.height};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const QS_IMAGE& p = *item.nine[static_cast<size_t>(r * 3 + c)].first;
            // Pieces are repeated, not stretched, and the last one is cropped: a piece 50 wide
            // fills 220 with four whole tiles and one of 20.
            for (int ty = 0; ty < hs[r]; ty += p.height)
                for (int tx = 0; tx < ws[c]; tx += p.width)
                    sheet.Blend(p, 0, 0, std::min(p.width, ws[c] - tx), std::min(p.height, hs[r] - ty), xs[c] + tx,
                                ys[r] + ty);
        }
}

// Works in three passes: check the pictures, lay out the items, draw. The layout comes before
// drawing because the sheet's height is known only once the last shelf is placed.
int Run(const fs::path& resources, const fs::path& manifestFile, const fs::path& output) {
    std::vector<Entry> entries;
    if (!ReadManifest(manifestFile, entries)) {
        QOR::LogError(manifestFile.string(), "cannot read the manifest");
        return 1;
    }
    Font font;
    if (!font.Load(resources / "data/share/font/small.xml")) {
        QOR::LogError((resources / "data/share/font/small.xml").string(), "cannot read the label font");
        return 1;
    }
    // Picture faults are collected rather than returned at once, so one run reports them together.
    bool ok = true;
    // Items keep pointers to these pictures. A std::map does not move its elements when others are
    // added, which a vector could.
    std::map<std::string, QS_IMAGE> pictures;
    std::set<fs::path> listed;
    for (const Entry& e : entries) {
        const fs::path path = resources / e.folder / e.file;
        // Canonical paths let differently spelled names of one file compare equal. The weak form
        // also accepts a path that does not exist, so a missing picture is left for Load to
        // report.
        listed.insert(fs::weakly_canonical(path));
        QS_IMAGE& picture = pictures[e.resource];
        if (!picture.Load(path.string())) {
            QOR::LogError(e.resource, "missing or unreadable");
            ok = false;
        } else if (picture.width != e.width || picture.height != e.height) {
            QOR::LogError(e.resource, "is " + std::to_string(picture.width) + " x " + std::to_string(picture.height) +
                                          ", the manifest says " + std::to_string(e.width) + " x " +
                                          std::to_string(e.height));
            ok = false;
        } else if (e.width % e.columns != 0 || e.height % e.rows != 0 || e.frames > e.columns * e.rows) {
            // A grid may have unused cells but not too few: 4 columns by 2 rows take 1 to 8
            // frames.
            QOR::LogError(e.resource, "does not divide into its grid of frames");
            ok = false;
        }
    }
    for (const auto& file : fs::recursive_directory_iterator(resources / "data/share/image")) {
        if (file.path().extension() == ".png" && !listed.count(fs::weakly_canonical(file.path()))) {
            QOR::LogError(file.path().string(), "a picture the manifest does not list");
            ok = false;
        }
    }
    // The code below relies on loaded pictures and grids that divide evenly, so nothing is laid
    // out after a fault.
    if (!ok) return 1;

    // Items in manifest order, grouped by folder; nine-slice pieces become one item per set.
    std::vector<std::pair<std::string, std::vector<Item>>> sections;
    // Holds positions in the item list, not pointers, because adding items can move the earlier
    // ones.
    std::map<std::string, size_t> nineItems;
    for (const Entry& e : entries) {
        // A section starts whenever the folder differs from the previous line's, so a folder that
        // returns later gets a second heading.
        if (sections.empty() || sections.back().first != e.folder) sections.push_back({e.folder, {}});
        std::vector<Item>& items = sections.back().second;
        const QS_IMAGE& picture = pictures[e.resource];
        if (e.kind == "nine") {
            const std::string key = e.folder + " " + e.set;
            if (!nineItems.count(key)) {
                nineItems[key] = items.size();
                Item item;
                item.caption = e.set + " (nine-slice)";
                // Nine empty slots with null pictures; a slot still null after the loop means a
                // piece was not listed.
                item.nine.resize(9);
                items.push_back(item);
            }
            static const std::map<std::string, int> kSlots = {{"ul", 0}, {"up", 1}, {"ur", 2}, {"lt", 3}, {"mid", 4},
                                                              {"rt", 5}, {"dl", 6}, {"dn", 7}, {"dr", 8}};
            auto slot = kSlots.find(e.piece);
            if (slot == kSlots.end()) {
                QOR::LogError(e.resource, "unknown nine-slice piece \"" + e.piece + "\"");
                return 1;
            }
            Item& item = items[nineItems[key]];
            item.nine[static_cast<size_t>(slot->second)] = {&picture, e.resource};
            continue;
        }
        Item item;
        item.caption = e.file;
        item.picture = &picture;
        item.w = picture.width;
        item.h = picture.height;
        if (e.kind == "anim") {
            const int fw = picture.width / e.columns;
            const int fh = picture.height / e.rows;
            const int shown = FullestFrame(picture, e.columns, fw, fh, e.frames);
            item.sx = (shown % e.columns) * fw;
            item.sy = (shown / e.columns) * fh;
            item.w = fw;
            item.h = fh;
            // The caption counts from 1, so frame 0 of 8 reads "frame 1/8".
            item.caption += " (frame " + std::to_string(shown + 1) + "/" + std::to_string(e.frames) + ")";
        } else if (e.kind == "back") {
            item.shrink = 4;
        }
        // Judged after the region is set, so an animation is tested on the frame shown and not on
        // the whole strip.
        item.light = IsLight(picture, item.sx, item.sy, item.w, item.h);
        items.push_back(item);
    }
    for (auto& [folder, items] : sections)
        for (Item& item : items)
            if (!item.nine.empty()) {
                // Only possible once the whole manifest has been gone through, since a set's
                // pieces arrive on separate lines.
                for (const auto& piece : item.nine)
                    if (!piece.first) {
                        QOR::LogError(folder + " " + item.caption, "a nine-slice set without all nine pieces");
                        return 1;
                    }
                // DrawNine subtracts the same two corners again, so the 220 and 120 are the sample
                // area alone.
                item.w = item.nine[0].first->width + 220 + item.nine[8].first->width;
                item.h = item.nine[0].first->height + 120 + item.nine[8].first->height;
            }

    // Shelf layout: each item in a cell as wide as the larger of the picture and its caption.
    struct Placed {
        // Points into sections, which must not change from here on.
        const Item* item;
        int x, y;
    };
    std::vector<Placed> placed;
    std::vector<std::pair<std::string, int>> headers;
    // Room for the caption line under each picture, with 2 pixels above it and 2 below.
    const int caption = font.lineHeight + 4;
    int y = kPad;
    for (const auto& [folder, items] : sections) {
        headers.push_back({folder, y});
        y += font.lineHeight + 10;
        int x = kPad;
        int shelf = 0;
        for (const Item& item : items) {
            const int cw = std::max(item.ShownWidth(), font.Width(item.caption));
            // Wraps when the cell would pass 1786: at x = 1500, a cell 300 wide goes to the next
            // shelf. The test on x keeps an item too wide for any shelf from leaving an empty one
            // behind.
            if (x + cw > kSheetWidth - kPad && x > kPad) {
                x = kPad;
                y += shelf + kPad;
                shelf = 0;
            }
            placed.push_back({&item, x, y});
            // The tallest item so far sets how far down the next shelf starts.
            shelf = std::max(shelf, item.ShownHeight() + caption);
            x += cw + 2 * kPad;
        }
        y += shelf + 2 * kPad;
    }

    // After the last section y is the bottom of the content plus its margin, and so the sheet's
    // height.
    Sheet sheet(y);
    for (const auto& [folder, top] : headers) {
        sheet.Fill(0, top - 4, kSheetWidth, font.lineHeight + 6, kSection);
        sheet.Text(font, folder, kPad, top - 2, kInk);
    }
    for (const Placed& p : placed) {
        // Painted before the picture, 4 pixels beyond it on each side; the other way round it
        // would cover the marks.
        if (p.item->light) sheet.Fill(p.x - 4, p.y - 4, p.item->ShownWidth() + 8, p.item->ShownHeight() + 8, kInk);
        if (!p.item->nine.empty()) {
            DrawNine(sheet, *p.item, p.x, p.y);
        } else {
            sheet.Blend(*p.item->picture, p.item->sx, p.item->sy, p.item->w, p.item->h, p.x, p.y, p.item->shrink);
        }
        sheet.Text(font, p.item->caption, p.x, p.y + p.item->ShownHeight() + 2, kInk);
    }
    if (!sheet.image.WritePng(output.string())) {
        QOR::LogError(output.string(), "cannot write the contact sheet");
        return 1;
    }
    // Counts manifest lines, so the nine pieces of a set count as nine although they appear as one
    // item.
    std::printf("%s: %zu pictures, %d x %d\n", output.c_str(), entries.size(), sheet.image.width, sheet.image.height);
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    // The program name is argv[0], so three arguments make four. Wrong usage exits with 2, apart
    // from the 1 of a failed check.
    if (argc != 4) {
        std::fprintf(stderr, "usage: qorcontact <Resources folder> <manifest.tsv> <output.png>\n");
        return 2;
    }
    return Run(argv[1], argv[2], argv[3]);
}
