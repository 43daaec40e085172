// A window of 300 x 200 pixels without decorations whose GTK host form
// holds one event-logging control at (50, 40), 150 x 100 pixels; every event
// the control gets is printed on standard output, "drawn" after the first
// drawing.
#include "event_log_control.h"

#include <Vyl_gtkform.h>

#include <cstdio>

int main(int argc, char** argv) {
  gtk_init();
  vyl::TGtkForm Host;
  auto* Log = new wintest::TEventLogControl(&Host, [](const std::string& Line) {
    std::printf("%s\n", Line.c_str());
    std::fflush(stdout);
  });
  Log->SetBounds(50, 40, 150, 100);
  Log->SetParent(&Host);
  gtk_drawing_area_set_content_width(GTK_DRAWING_AREA(Host.Widget()), 300);
  gtk_drawing_area_set_content_height(GTK_DRAWING_AREA(Host.Widget()), 200);
  GtkApplication* App = gtk_application_new(nullptr, G_APPLICATION_NON_UNIQUE);
  g_signal_connect(App, "activate", G_CALLBACK(+[](GtkApplication* A, vyl::TGtkForm* H) {
                     GtkWidget* W = gtk_application_window_new(A);
                     gtk_window_set_title(GTK_WINDOW(W), "host probe");
                     gtk_window_set_decorated(GTK_WINDOW(W), false);
                     gtk_window_set_resizable(GTK_WINDOW(W), false);
                     gtk_window_set_child(GTK_WINDOW(W), H->Widget());
                     gtk_widget_add_tick_callback(
                         H->Widget(),
                         +[](GtkWidget*, GdkFrameClock*, gpointer) -> gboolean {
                           std::printf("drawn\n");
                           std::fflush(stdout);
                           return G_SOURCE_REMOVE;
                         },
                         nullptr, nullptr);
                     gtk_window_present(GTK_WINDOW(W));
                   }),
                   &Host);
  const int Status = g_application_run(G_APPLICATION(App), argc, argv);
  g_object_unref(App);
  return Status;
}
