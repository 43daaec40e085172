// TGtkForm: a form shown in a GTK 4 window.
//
// The form's surface is shown by a GtkDrawingArea that an application puts
// into any of its windows or boxes. Every repaint the form asks for, and
// every control that paints at once, queues a redraw of the area; the
// area's draw function carries out the form's pending paints and shows the
// surface. Resizing the area resizes the form, and its aligned controls
// follow.
//
// Pointer moves, presses and releases over the area (and, while a button is
// held, beyond it) go to the form's MouseMove, MouseDown and MouseUp, so they
// reach the control under the pointer exactly as on the headless host: in
// control coordinates, with Shift, Ctrl, Alt and the held buttons in the
// shift state, a press capturing the pointer until its release, a left
// press and release making a click. A second left press within the desktop's
// double-click time and distance carries ssDouble, which makes it a double
// click. Buttons other than left, middle and right are not passed on.
//
// Everything here runs on GTK's main thread, as do the form and its controls.
// No call declared here raises EInOutError.
#pragma once

#include <Vyl_forms.h>

#include <gtk/gtk.h>

#include <cstdint>

namespace vyl {

class TGtkForm : public TForm {
public:
  explicit TGtkForm(TComponent* AOwner = nullptr);
  ~TGtkForm() override;
  TGtkForm(const TGtkForm&) = delete;
  TGtkForm& operator=(const TGtkForm&) = delete;

  // The drawing area that shows the form. The form holds a reference of its
  // own until it is freed; afterwards the area shows nothing.
  GtkWidget* Widget() const { return FArea; }

private:
  static void DrawArea(GtkDrawingArea* Area, cairo_t* Cr, int Width, int Height, gpointer Self);
  static void AreaResized(GtkDrawingArea* Area, int Width, int Height, gpointer Self);
  static gboolean PointerEvent(GtkEventControllerLegacy* Controller, GdkEvent* Event, gpointer Self);
  // Copies the surface into FShown, which the draw function paints.
  void CopySurface();
  void Press(GdkEvent* Event, int32_t X, int32_t Y);

  GtkWidget* FArea;
  GtkEventController* FPointer;
  cairo_surface_t* FShown = nullptr;
  // The last left press, to tell a double click.
  uint32_t FPressTime = 0;
  int32_t FPressX = 0;
  int32_t FPressY = 0;
  bool FPressed = false;
  bool FPressWasDouble = false;
};

}  // namespace vyl
