/*
 * Hosts a form on a GTK 4 drawing area. The form paints into its own bitmap, and the area's draw
 * function copies that bitmap into a cached cairo image surface and paints it. Resizes of the area
 * set the form's client size. A legacy event controller turns pointer motion, presses and releases
 * into the form's mouse calls in area pixels, and detects double clicks from the desktop's
 * settings. The form's update callback only queues a redraw, so all painting happens inside the
 * draw function.
 */
#include "Vyl_gtkform.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace vyl {

namespace {

// Maps GDK modifier and button masks to the form's shift flags. GDK numbers the right button 3 and
// the middle button 2, hence the order of these masks.
TShiftState ShiftOf(GdkModifierType State) {
  TShiftState Shift;
  if (State & GDK_SHIFT_MASK) Shift.Include(ssShift);
  if (State & GDK_CONTROL_MASK) Shift.Include(ssCtrl);
  if (State & GDK_ALT_MASK) Shift.Include(ssAlt);
  if (State & GDK_BUTTON1_MASK) Shift.Include(ssLeft);
  if (State & GDK_BUTTON3_MASK) Shift.Include(ssRight);
  if (State & GDK_BUTTON2_MASK) Shift.Include(ssMiddle);
  return Shift;
}

// Only the three usual buttons are reported. Any other button number gives false, and its events
// are ignored.
bool ButtonOf(guint Number, TMouseButton& Button) {
  switch (Number) {
    case GDK_BUTTON_PRIMARY: Button = mbLeft; return true;
    case GDK_BUTTON_MIDDLE: Button = mbMiddle; return true;
    case GDK_BUTTON_SECONDARY: Button = mbRight; return true;
    default: return false;
  }
}

// The pixel of Widget under the event's position. Events reach a legacy
// controller in the coordinates of the window's surface.
bool WidgetPixel(GtkWidget* Widget, GdkEvent* Event, int32_t& X, int32_t& Y) {
  double SX = 0, SY = 0;
  GtkNative* Native = gtk_widget_get_native(Widget);
  if (!Native || !gdk_event_get_position(Event, &SX, &SY)) return false;
  double NX = 0, NY = 0, WX = 0, WY = 0;
  gtk_native_get_surface_transform(Native, &NX, &NY);
  // Surface coordinates minus the surface transform give coordinates in the native widget, which
  // are then translated into Widget's own.
  if (!gtk_widget_translate_coordinates(GTK_WIDGET(Native), Widget, SX - NX, SY - NY, &WX, &WY)) return false;
  // Flooring gives the pixel that contains the point, so -0.5 becomes -1 rather than 0. The clamp
  // keeps the cast within int32 range.
  auto Pixel = [](double V) { return static_cast<int32_t>(std::clamp(std::floor(V), -1e9, 1e9)); };
  X = Pixel(WX);
  Y = Pixel(WY);
  return true;
}

}  // namespace

TGtkForm::TGtkForm(TComponent* AOwner)
    : TForm(AOwner), FArea(GTK_WIDGET(g_object_ref_sink(gtk_drawing_area_new()))) {
  gtk_drawing_area_set_draw_func(GTK_DRAWING_AREA(FArea), DrawArea, this, nullptr);
  g_signal_connect(FArea, "resize", G_CALLBACK(AreaResized), this);
  FPointer = gtk_event_controller_legacy_new();
  g_signal_connect(FPointer, "event", G_CALLBACK(PointerEvent), this);
  gtk_widget_add_controller(FArea, FPointer);
  SetOnUpdate([this](TObject*) { gtk_widget_queue_draw(FArea); });
}

TGtkForm::~TGtkForm() {
  // Callbacks are detached before the reference is dropped, because the area may live on in a
  // widget tree and must not call back into a destroyed form.
  SetOnUpdate(nullptr);
  g_signal_handlers_disconnect_by_data(FPointer, this);
  g_signal_handlers_disconnect_by_data(FArea, this);
  gtk_drawing_area_set_draw_func(GTK_DRAWING_AREA(FArea), nullptr, nullptr, nullptr);
  g_object_unref(FArea);
  if (FShown) cairo_surface_destroy(FShown);
}

void TGtkForm::DrawArea(GtkDrawingArea*, cairo_t* Cr, int, int, gpointer Self) {
  auto* Form = static_cast<TGtkForm*>(Self);
  // Pending paints are done first so that the copied bitmap is current.
  Form->ProcessPaints();
  Form->CopySurface();
  if (!Form->FShown) return;
  cairo_set_source_surface(Cr, Form->FShown, 0, 0);
  cairo_paint(Cr);
}

void TGtkForm::CopySurface() {
  const TBitmap& S = Surface();
  const int32_t W = S.Width(), H = S.Height();
  // A surface of the wrong size is destroyed and then created again below at the bitmap's size.
  if (FShown && (cairo_image_surface_get_width(FShown) != W || cairo_image_surface_get_height(FShown) != H)) {
    cairo_surface_destroy(FShown);
    FShown = nullptr;
  }
  // A zero-sized bitmap leaves FShown null, and DrawArea then paints nothing.
  if (W == 0 || H == 0) return;
  if (!FShown) FShown = cairo_image_surface_create(CAIRO_FORMAT_RGB24, W, H);
  if (cairo_surface_status(FShown) != CAIRO_STATUS_SUCCESS) return;
  // Cairo requires a flush before its pixel data is written directly and mark_dirty after.
  cairo_surface_flush(FShown);
  unsigned char* Data = cairo_image_surface_get_data(FShown);
  // Rows are copied one at a time because cairo's stride may be wider than W * 4 bytes.
  const int Stride = cairo_image_surface_get_stride(FShown);
  // Both are RGB24: one native 32-bit word per pixel.
  for (int32_t Y = 0; Y < H; ++Y) std::memcpy(Data + ptrdiff_t{Y} * Stride, S.ScanLine(Y), size_t(W) * 4);
  cairo_surface_mark_dirty(FShown);
}

void TGtkForm::AreaResized(GtkDrawingArea*, int Width, int Height, gpointer Self) {
  static_cast<TGtkForm*>(Self)->SetClientSize(Width, Height);
}

gboolean TGtkForm::PointerEvent(GtkEventControllerLegacy*, GdkEvent* Event, gpointer Self) {
  auto* Form = static_cast<TGtkForm*>(Self);
  const GdkEventType Type = gdk_event_get_event_type(Event);
  // Other events, such as scrolls and key presses, pass on untouched.
  if (Type != GDK_MOTION_NOTIFY && Type != GDK_BUTTON_PRESS && Type != GDK_BUTTON_RELEASE) return GDK_EVENT_PROPAGATE;
  int32_t X = 0, Y = 0;
  if (!WidgetPixel(Form->FArea, Event, X, Y)) return GDK_EVENT_PROPAGATE;
  const TShiftState Shift = ShiftOf(gdk_event_get_modifier_state(Event));
  TMouseButton Button = mbLeft;
  switch (Type) {
    case GDK_MOTION_NOTIFY: Form->MouseMove(X, Y, Shift); break;
    case GDK_BUTTON_PRESS: Form->Press(Event, X, Y); break;
    case GDK_BUTTON_RELEASE:
      // Releases of other buttons are dropped.
      if (ButtonOf(gdk_button_event_get_button(Event), Button)) Form->MouseUp(Button, X, Y, Shift);
      break;
    default: break;
  }
  // Other controllers of the area and its parents see the event too.
  return GDK_EVENT_PROPAGATE;
}

void TGtkForm::Press(GdkEvent* Event, int32_t X, int32_t Y) {
  TMouseButton Button = mbLeft;
  if (!ButtonOf(gdk_button_event_get_button(Event), Button)) return;
  TShiftState Shift = ShiftOf(gdk_event_get_modifier_state(Event));
  if (Button == mbLeft) {
    int Time = 400, Distance = 5;  // GTK's defaults
    // The settings are read at every press, so a change to them takes effect at the next click.
    g_object_get(gtk_widget_get_settings(FArea), "gtk-double-click-time", &Time, "gtk-double-click-distance",
                 &Distance, nullptr);
    // Event times are in milliseconds, and the unsigned subtraction gives the right gap even when
    // the 32-bit clock wraps around.
    const uint32_t Now = gdk_event_get_time(Event);
    // A third press in a row starts a new click, as everywhere on a desktop.
    const bool Double = FPressed && !FPressWasDouble && Now - FPressTime <= uint32_t(std::max(Time, 0)) &&
                        std::abs(int64_t{X} - FPressX) <= Distance && std::abs(int64_t{Y} - FPressY) <= Distance;
    // With the defaults, a second left press within 400 ms and 5 pixels of the first is a double
    // click. The press after it starts over because FPressWasDouble is then set.
    if (Double) Shift.Include(ssDouble);
    FPressed = true;
    FPressWasDouble = Double;
    FPressTime = Now;
    FPressX = X;
    FPressY = Y;
  }
  // Right and middle presses skip double-click detection and leave the left-press history as it
  // was.
  MouseDown(Button, X, Y, Shift);
}

}  // namespace vyl
