// Drawing: colours, pens, brushes, fonts, the canvas and off-screen bitmaps.
//
// Coordinates are integer pixels, x to the right, y downwards. Lines and
// rectangles are drawn without anti-aliasing so that they are pixel-exact: a
// line does not draw its end point, and Rectangle(x1, y1, x2, y2) covers the
// columns x1..x2-1 and the rows y1..y2-1. A pen set Smooth draws
// anti-aliased lines instead, for pictures meant for people. Text is drawn with a real font; a
// font size is in points at 96 pixels per inch, and common font names
// ("Courier New", "Arial", "Times New Roman", ...) resolve to installed
// metric-compatible fonts, others to a default sans-serif face.
//
// A canvas draws onto a bitmap, onto a control's place on its host window,
// or into a vector file (Vyl_vectorcanvas.h); the calls are the same on all.
//
// No call declared here raises EInOutError.
#pragma once

#include <Vyl_component.h>
#include <Vyl_export.h>
#include <Vyl_sets.h>

#include <cstdint>
#include <memory>
#include <string>

namespace vyl {

// Red + 256 * green + 65536 * blue; or, with FF hex in the top byte, the
// system colour numbered in the low byte.
using TColor = uint32_t;

constexpr TColor RGB(uint8_t R, uint8_t G, uint8_t B) {
  return TColor{R} | (TColor{G} << 8) | (TColor{B} << 16);
}
constexpr uint8_t GetRValue(TColor Color) { return static_cast<uint8_t>(Color & 0xFF); }
constexpr uint8_t GetGValue(TColor Color) { return static_cast<uint8_t>((Color >> 8) & 0xFF); }
constexpr uint8_t GetBValue(TColor Color) { return static_cast<uint8_t>((Color >> 16) & 0xFF); }

constexpr TColor clBlack = RGB(0, 0, 0);
constexpr TColor clMaroon = RGB(128, 0, 0);
constexpr TColor clGreen = RGB(0, 128, 0);
constexpr TColor clOlive = RGB(128, 128, 0);
constexpr TColor clNavy = RGB(0, 0, 128);
constexpr TColor clPurple = RGB(128, 0, 128);
constexpr TColor clTeal = RGB(0, 128, 128);
constexpr TColor clGray = RGB(128, 128, 128);
constexpr TColor clSilver = RGB(192, 192, 192);
constexpr TColor clRed = RGB(255, 0, 0);
constexpr TColor clLime = RGB(0, 255, 0);
constexpr TColor clYellow = RGB(255, 255, 0);
constexpr TColor clBlue = RGB(0, 0, 255);
constexpr TColor clFuchsia = RGB(255, 0, 255);
constexpr TColor clAqua = RGB(0, 255, 255);
constexpr TColor clWhite = RGB(255, 255, 255);

constexpr TColor clSystemColor = 0xFF000000;
constexpr TColor clBtnFace = clSystemColor | 15;
constexpr TColor clBtnShadow = clSystemColor | 16;
constexpr TColor clBtnHighlight = clSystemColor | 20;
// Not a colour: what Pixels reads where the canvas has no pixel.
constexpr TColor clNone = 0x1FFFFFFF;

// The plain RGB value that a colour is drawn with. Button face is
// RGB(240, 240, 240), button shadow RGB(160, 160, 160), button highlight
// white; any other system colour is drawn black. The top byte of a
// non-system colour is ignored.
VYL_API TColor ColorToRGB(TColor Color);

struct TPoint {
  int32_t X = 0;
  int32_t Y = 0;
  bool operator==(const TPoint&) const = default;
};

// Left and top inclusive, right and bottom exclusive.
struct TRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
  int32_t Width() const { return Right - Left; }
  int32_t Height() const { return Bottom - Top; }
  bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  bool Contains(TPoint P) const { return P.X >= Left && P.X < Right && P.Y >= Top && P.Y < Bottom; }
  bool operator==(const TRect&) const = default;
};

// The common part of two rectangles; an empty rectangle when they do not meet.
VYL_API TRect IntersectRect(const TRect& A, const TRect& B);
// The smallest rectangle holding both; an empty one counts as absent.
VYL_API TRect UnionRect(const TRect& A, const TRect& B);

enum TPenStyle : uint8_t { psSolid, psDash, psDot, psClear };
// How the pen's colour combines with the pixels it covers (bitmaps and
// controls; a vector canvas draws every mode but pmNop as pmCopy).
enum TPenMode : uint8_t { pmCopy, pmNotCopy, pmMask, pmMerge, pmXor, pmNot, pmBlack, pmWhite, pmNop };
enum TBrushStyle : uint8_t { bsSolid, bsClear };
enum TFontStyle : uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;
// Glyph edges: hard (exact font-colour pixels, exact masks) or smoothed.
enum TFontQuality : uint8_t { fqNonAntialiased, fqAntialiased };
// How copied pixels combine with the destination: plain copy, AND, OR, XOR.
enum TCopyMode : uint8_t { cmSrcCopy, cmSrcAnd, cmSrcPaint, cmSrcInvert };

class VYL_API TPen : public TObject {
public:
  TColor Color() const { return FColor; }
  void SetColor(TColor Value) { FColor = Value; }
  // Widths below 1 draw as 1.
  int32_t Width() const { return FWidth; }
  void SetWidth(int32_t Value) { FWidth = Value; }
  TPenStyle Style() const { return FStyle; }
  void SetStyle(TPenStyle Value) { FStyle = Value; }
  TPenMode Mode() const { return FMode; }
  void SetMode(TPenMode Value) { FMode = Value; }
  // Anti-aliased lines, stroked from pixel centre to pixel centre, instead
  // of the pixel-exact ones. Applies to bitmaps and controls in the copy
  // mode pmCopy; other modes combine whole pixels and stay hard-edged.
  bool Smooth() const { return FSmooth; }
  void SetSmooth(bool Value) { FSmooth = Value; }

private:
  TColor FColor = clBlack;
  int32_t FWidth = 1;
  TPenStyle FStyle = psSolid;
  TPenMode FMode = pmCopy;
  bool FSmooth = false;
};

class VYL_API TBrush : public TObject {
public:
  TColor Color() const { return FColor; }
  void SetColor(TColor Value) { FColor = Value; }
  TBrushStyle Style() const { return FStyle; }
  void SetStyle(TBrushStyle Value) { FStyle = Value; }

private:
  TColor FColor = clWhite;
  TBrushStyle FStyle = bsSolid;
};

// A font: name, size in points, style, colour. Copying or Assign takes the
// values only, never the OnChange handler; every change calls OnChange.
class VYL_API TFont : public TObject {
public:
  TFont() = default;
  TFont(const TFont& Other) { CopyValues(Other); }
  TFont& operator=(const TFont& Other) {
    Assign(Other);
    return *this;
  }

  void Assign(const TFont& Source);

  const std::string& Name() const { return FName; }
  void SetName(const std::string& Value);
  // Points at 96 pixels per inch; sizes below 1 draw as 1.
  int32_t Size() const { return FSize; }
  void SetSize(int32_t Value);
  TFontStyles Style() const { return FStyle; }
  void SetStyle(TFontStyles Value);
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  TFontQuality Quality() const { return FQuality; }
  void SetQuality(TFontQuality Value);

  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }

private:
  void CopyValues(const TFont& Other);
  void Changed();

  std::string FName = "Arial";
  int32_t FSize = 10;
  TFontStyles FStyle;
  TColor FColor = clBlack;
  TFontQuality FQuality = fqNonAntialiased;
  TNotifyEvent FOnChange;
};

struct TCanvasTarget;
class TBitmap;
class TStream;
class TTextCache;

// A drawing surface with a pen, a brush, a font and a copy mode. Concrete
// canvases come from TBitmap, TGraphicControl, TForm and TVectorCanvas.
class VYL_API TCanvas {
public:
  virtual ~TCanvas();
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  TPen& Pen() { return FPen; }
  const TPen& Pen() const { return FPen; }
  void SetPen(const TPen& Value) { FPen = Value; }
  TBrush& Brush() { return FBrush; }
  const TBrush& Brush() const { return FBrush; }
  void SetBrush(const TBrush& Value) { FBrush = Value; }
  TFont& Font() { return FFont; }
  const TFont& Font() const { return FFont; }
  // Copies name, size, style, colour and quality.
  void SetFont(const TFont& Value) { FFont.Assign(Value); }
  TCopyMode CopyMode() const { return FCopyMode; }
  void SetCopyMode(TCopyMode Value) { FCopyMode = Value; }
  TPoint PenPos() const { return FPenPos; }
  void SetPenPos(TPoint Value) { FPenPos = Value; }

  void MoveTo(int32_t X, int32_t Y);
  // Draws from the pen position to (X, Y) without the end point itself;
  // the pen position becomes (X, Y).
  void LineTo(int32_t X, int32_t Y);
  // Fills with the brush and outlines with the pen the columns X1..X2-1
  // and rows Y1..Y2-1; corners given in any order.
  void Rectangle(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);
  void Rectangle(const TRect& R) { Rectangle(R.Left, R.Top, R.Right, R.Bottom); }
  // Fills R with the brush colour, no outline; nothing with a clear brush.
  void FillRect(const TRect& R);
  // Draws Text (UTF-8) with the top left of its cell at (X, Y), on the
  // brush colour when the brush is solid.
  void TextOut(int32_t X, int32_t Y, const std::string& Text);
  int32_t TextWidth(const std::string& Text) const;
  // The cell height of the current font (ascent + descent), whatever Text is.
  int32_t TextHeight(const std::string& Text) const;
  // Copies the whole bitmap with its top left at (X, Y), by the copy mode.
  void Draw(int32_t X, int32_t Y, const TBitmap& Bitmap);
  // Copies Source of Canvas onto Dest of this canvas by the copy mode,
  // scaling (nearest pixel) when the sizes differ. Only a bitmap or a
  // control/host canvas can be a source.
  void CopyRect(const TRect& Dest, const TCanvas& Canvas, const TRect& Source);

  // The pixel at (X, Y); clNone outside the canvas or on a vector canvas.
  TColor Pixels(int32_t X, int32_t Y) const;
  void SetPixels(int32_t X, int32_t Y, TColor Color);
  // The part of the canvas that can be drawn on, in canvas coordinates.
  TRect ClipRect() const;

protected:
  TCanvas();
  // Where drawing goes just now; false when it goes nowhere (a control
  // without a host).
  virtual bool GetTarget(TCanvasTarget& Target) const = 0;

private:
  friend bool GetCanvasTarget(const TCanvas& Canvas, TCanvasTarget& Target);
  void StrokePolyline(const TPoint* Points, int Count);

  TPen FPen;
  TBrush FBrush;
  TFont FFont;
  TCopyMode FCopyMode = cmSrcCopy;
  TPoint FPenPos;
  // Layouts and glyph pixels of texts drawn before; filled as texts come.
  mutable std::unique_ptr<TTextCache> FTextCache;
};

class TBitmapCanvas;

// An off-screen 24-bit picture with its own canvas. New pixels are white;
// resizing keeps the pixels that still fit. Sizes are clamped to 0..32767.
class VYL_API TBitmap : public TObject {
public:
  TBitmap();
  TBitmap(int32_t Width, int32_t Height);
  ~TBitmap() override;
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  int32_t Width() const;
  int32_t Height() const;
  void SetWidth(int32_t Value) { SetSize(Value, Height()); }
  void SetHeight(int32_t Value) { SetSize(Width(), Value); }
  void SetSize(int32_t NewWidth, int32_t NewHeight);

  TCanvas& Canvas();
  const TCanvas& Canvas() const;
  // The pixel at (X, Y); clNone outside the bitmap.
  TColor Pixels(int32_t X, int32_t Y) const { return Canvas().Pixels(X, Y); }
  // False when the file cannot be written or the bitmap is empty.
  [[nodiscard]] bool SaveToPNG(const std::string& FileName) const;
  // Row Y of the pixels, Width() values 0x00RRGGBB from left to right, for
  // showing the bitmap elsewhere; nullptr for a row outside the bitmap.
  // Valid until the bitmap is drawn on or resized.
  const uint32_t* ScanLine(int32_t Y) const;
  // The PNG file's bytes written to Stream; false when the stream took
  // fewer or the bitmap is empty.
  [[nodiscard]] bool SaveToPNG(TStream& Stream) const;

private:
  std::unique_ptr<TBitmapCanvas> FCanvas;
};

}  // namespace vyl
