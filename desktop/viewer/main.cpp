// vylchem-view [FILE] [--record N] [--print-status]: a structure browser.
#include "browser_window.h"

#include <gtk/gtk.h>

#include <cstdio>
#include <string>

namespace {

// Holds what GLib parses from the command line and what each window gets. It lives in main for the
// whole run, because the signal handlers keep its address.
struct TStart {
  vylview::TBrowserWindow::TOptions Options;
  // Record 1 is shown first when --record is not given.
  gint64 Record = 1;
  gboolean PrintStatus = false;  // GLib writes a gboolean, not a bool
};

vylview::TBrowserWindow* NewWindow(GApplication* App, const TStart& Start) {
  vylview::TBrowserWindow* W = vylview::TBrowserWindow::Create(GTK_APPLICATION(App), Start.Options);
  W->Present();
  return W;
}

}  // namespace

int main(int argc, char** argv) {
  TStart Start;
  // Each start is a program of its own, whatever runs already.
  GtkApplication* App = gtk_application_new("org.vylchem.View", GApplicationFlags(G_APPLICATION_NON_UNIQUE |
                                                                                   G_APPLICATION_HANDLES_OPEN));
  const GOptionEntry kOptions[] = {
      {"record", 'r', 0, G_OPTION_ARG_INT64, &Start.Record, "Show record N of the file first (default 1)", "N"},
      {"print-status", 0, 0, G_OPTION_ARG_NONE, &Start.PrintStatus,
       "Print every status-bar message on standard output too", nullptr},
      {nullptr, 0, 0, G_OPTION_ARG_NONE, nullptr, nullptr, nullptr},
  };
  g_application_add_main_option_entries(G_APPLICATION(App), kOptions);
  g_application_set_option_context_parameter_string(G_APPLICATION(App), "[FILE]");
  g_application_set_option_context_summary(
      G_APPLICATION(App), "Browse the records of a molfile, SD file or CONTAB/CTABG file (also .gz).");
  // Copies the parsed flag into the window options. Returning -1 lets the application go on;
  // returning 2 ends it with that exit status, as for --record 0.
  g_signal_connect(App, "handle-local-options", G_CALLBACK(+[](GApplication*, GVariantDict*, TStart* S) -> int {
                     S->Options.PrintStatus = S->PrintStatus;
                     if (S->Record >= 1) return -1;
                     std::fprintf(stderr, "vylchem-view: --record takes a record number of 1 or more\n");
                     return 2;
                   }),
                   &Start);
  // Without a file, one empty window opens.
  g_signal_connect(App, "activate", G_CALLBACK(+[](GApplication* A, TStart* S) { NewWindow(A, *S); }), &Start);
  // Each file gets its own window, and all of them start at the same --record number. A file with
  // no local path still gets a window, but nothing is opened in it.
  g_signal_connect(App, "open", G_CALLBACK(+[](GApplication* A, GFile** Files, int Count, const char*, TStart* S) {
                     for (int i = 0; i < Count; ++i) {
                       char* Path = g_file_get_path(Files[i]);
                       vylview::TBrowserWindow* W = NewWindow(A, *S);
                       if (Path) W->OpenFile(Path, S->Record);
                       g_free(Path);
                     }
                   }),
                   &Start);
  const int Status = g_application_run(G_APPLICATION(App), argc, argv);
  g_object_unref(App);
  return Status;
}
