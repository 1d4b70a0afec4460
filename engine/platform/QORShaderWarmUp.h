#pragma once
class QCRenderer;

// A software renderer (Mesa's llvmpipe) builds the machine code of the pixel shader at the first
// draw of each texture shape (QOR::TextureShape: whether each side is a power of two, and whether
// it holds white texels' alphas), and takes tens of milliseconds over each build. Drawing a tiny
// texture of each shape not drawn yet, one a frame while nobody waits on the frames, keeps the
// builds out of the frames a player waits on.
namespace QOR {
// Draws, with the quads' word, the first shape the renderer has not drawn yet (of the RGBA shapes
// and those of the textures made), as a triangle that covers no pixel; false once every such shape
// was drawn. Main thread, inside a frame.
bool WarmUpNextTextureShape(QCRenderer& renderer);
}  // namespace QOR
