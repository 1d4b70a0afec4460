#pragma once
#include <string_view>

struct QS_TEXTURE;

// How picture users hold repository textures: one reference per texture held, none for the
// renderer's default texture, which stands in for every missing picture.
namespace QOR {
// The renderer's default texture; null before a renderer exists.
QS_TEXTURE* DefaultTexture();
// Whether the texture is a real one (not null and not the default texture).
bool IsRealTexture(const QS_TEXTURE* texture);
// The named texture with one reference taken on its entry; the default texture (and no
// reference) when the name is unknown or its picture cannot be read.
QS_TEXTURE* AcquireNamedTexture(std::string_view resourceName);
// Gives back the reference of a real texture; the default texture is left alone.
void ReleaseHeldTexture(const QS_TEXTURE* texture);
}  // namespace QOR
