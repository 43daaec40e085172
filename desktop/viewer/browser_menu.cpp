// The window's actions, its menu and keys, the dialogs behind them and
// files dropped on the window.
#include "browser_window.h"

#include "../browser/record_text.h"
#include "picture_export.h"

#include <Vyl_picture.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace vylview {

namespace {

// Casts the user data of actions and signals back to the window they were connected with.
TBrowserWindow* Self(gpointer Data) { return static_cast<TBrowserWindow*>(Data); }

// Everything after the last slash. A path without a slash is returned whole, because npos + 1
// wraps to 0.
std::string FileName(const std::string& Path) { return Path.substr(Path.find_last_of('/') + 1); }

// The keyboard shortcuts of each action. Each list ends with nullptr, as
// gtk_application_set_accels_for_action expects, and close has two shortcuts.
const struct {
  const char* Action;
  const char* Keys[3];
} kAccels[] = {
    {"win.open", {"<Control>o", nullptr}},      {"win.search", {"<Control>f", nullptr}},
    {"win.export", {"<Control>e", nullptr}},    {"win.close", {"<Control>w", "<Control>q", nullptr}},
    {"win.next", {"Page_Down", nullptr}},       {"win.previous", {"Page_Up", nullptr}},
    {"win.goto", {"<Control>g", nullptr}},      {"win.optimize", {"<Control>l", nullptr}},
    {"win.stop", {"Escape", nullptr}},
};

vyl::TColor ToColor(const GdkRGBA& C) {
  // Each channel is clamped to 0..1, then scaled and rounded, so 0.5 gives 128.
  auto Byte = [](float V) { return static_cast<uint8_t>(std::lround(std::clamp(V, 0.0f, 1.0f) * 255)); };
  return vyl::RGB(Byte(C.red), Byte(C.green), Byte(C.blue));
}

GdkRGBA ToRGBA(vyl::TColor Color) {
  // The colour goes through ColorToRGB before its bytes are read. Each byte is scaled to 0..1, and
  // alpha is always opaque.
  const vyl::TColor C = vyl::ColorToRGB(Color);
  return {vyl::GetRValue(C) / 255.0f, vyl::GetGValue(C) / 255.0f, vyl::GetBValue(C) / 255.0f, 1.0f};
}

// Declared here so that the action table can name them; their definitions follow further down.
void OpenChosen(TBrowserWindow* W, const std::string& Path);
void QueryChosen(TBrowserWindow* W, const std::string& Path);

}  // namespace

void TBrowserWindow::AddActions(GtkApplication* App) {
  // Fields: name, activate, parameter type, initial state, change_state. For compare-bonds, which
  // has no activate, GLib toggles the boolean state and calls change_state. For mode and
  // bond-length, the parameter goes to change_state, so the state changes only when the handler
  // sets it.
  static const GActionEntry kActions[] = {
      {"open", [](GSimpleAction*, GVariant*, gpointer D) { Self(D)->ChooseFile("Open a structure file", OpenChosen); },
       nullptr, nullptr, nullptr, {}},
      {"search",
       [](GSimpleAction*, GVariant*, gpointer D) {
         Self(D)->ChooseFile("Search for the structure of a file", QueryChosen);
       },
       nullptr, nullptr, nullptr, {}},
      {"show-all", [](GSimpleAction*, GVariant*, gpointer D) { Self(D)->ClearSearch(); }, nullptr, nullptr, nullptr, {}},
      {"compare-bonds", nullptr, nullptr, "false",
       [](GSimpleAction* A, GVariant* V, gpointer D) {
         // Only later searches use the new setting; a running search keeps the value it started
         // with.
         Self(D)->FCompareBonds = g_variant_get_boolean(V);
         g_simple_action_set_state(A, V);
       },
       {}},
      {"export", [](GSimpleAction*, GVariant*, gpointer D) { Self(D)->ChooseExportFile(); }, nullptr, nullptr, nullptr,
       {}},
      {"close", [](GSimpleAction*, GVariant*, gpointer D) { gtk_window_destroy(GTK_WINDOW(Self(D)->FWindow)); },
       nullptr, nullptr, nullptr, {}},
      {"next", [](GSimpleAction*, GVariant*, gpointer D) { Self(D)->StepRecord(1); }, nullptr, nullptr, nullptr, {}},
      {"previous", [](GSimpleAction*, GVariant*, gpointer D) { Self(D)->StepRecord(-1); }, nullptr, nullptr, nullptr,
       {}},
      {"goto",
       [](GSimpleAction*, GVariant*, gpointer D) {
         gtk_widget_grab_focus(Self(D)->FRecordEntry);
         gtk_editable_select_region(GTK_EDITABLE(Self(D)->FRecordEntry), 0, -1);
       },
       nullptr, nullptr, nullptr, {}},
      {"mode", nullptr, "s", "'hetero'",
       [](GSimpleAction* A, GVariant* V, gpointer D) {
         vyl::TCGDispMode Mode = vyl::dmHeteroOnly;
         // An unknown mode name leaves both the view and the action's state unchanged.
         if (!vyl::DispModeFromName(g_variant_get_string(V, nullptr), Mode)) return;
         Self(D)->FView->SetDispMode(Mode);
         g_simple_action_set_state(A, V);
       },
       {}},
      {"bond-length", nullptr, "i", "40",
       [](GSimpleAction* A, GVariant* V, gpointer D) {
         // The menu offers 0 (labelled "No Limit"), 20, 30, 40 and 60.
         Self(D)->FView->SetMaxbondleng(g_variant_get_int32(V));
         g_simple_action_set_state(A, V);
       },
       {}},
      {"color-structure", [](GSimpleAction*, GVariant*, gpointer D) { Self(D)->ChooseColor(false); }, nullptr, nullptr,
       nullptr, {}},
      {"color-background", [](GSimpleAction*, GVariant*, gpointer D) { Self(D)->ChooseColor(true); }, nullptr,
       nullptr, nullptr, {}},
      {"optimize", [](GSimpleAction*, GVariant*, gpointer D) { Self(D)->StartLayout(); }, nullptr, nullptr, nullptr,
       {}},
      {"stop", [](GSimpleAction*, GVariant*, gpointer D) { Self(D)->StopJob(); }, nullptr, nullptr, nullptr, {}},
  };
  // The actions live on the window, which is why the menu and the shortcuts name them with the
  // "win." prefix.
  g_action_map_add_action_entries(G_ACTION_MAP(FWindow), kActions, G_N_ELEMENTS(kActions), this);
  for (const auto& A : kAccels) gtk_application_set_accels_for_action(App, A.Action, A.Keys);
}

GMenuModel* TBrowserWindow::MakeMenu() {
  GMenu* File = g_menu_new();
  g_menu_append(File, "_Open…", "win.open");
  g_menu_append(File, "_Export Picture…", "win.export");
  g_menu_append(File, "_Close", "win.close");

  GMenu* Search = g_menu_new();
  g_menu_append(Search, "_Search for a Structure…", "win.search");
  g_menu_append(Search, "Compare _Bond Types", "win.compare-bonds");
  g_menu_append(Search, "Show _All Records", "win.show-all");

  GMenu* Go = g_menu_new();
  g_menu_append(Go, "_Next Record", "win.next");
  g_menu_append(Go, "_Previous Record", "win.previous");
  g_menu_append(Go, "_Go to Record…", "win.goto");

  GMenu* Modes = g_menu_new();
  // Each item targets the mode action with its name as a string parameter, and the menu shows as
  // checked the item that matches the action's state.
  g_menu_append(Modes, "_Skeleton", "win.mode::skeleton");
  g_menu_append(Modes, "_Hetero Atoms", "win.mode::hetero");
  g_menu_append(Modes, "_All Atoms", "win.mode::all");
  g_menu_append(Modes, "Atom _Numbers", "win.mode::numbers");
  GMenu* Lengths = g_menu_new();
  // Each length item carries its value as an int32 target for the bond-length action.
  for (int L : {0, 20, 30, 40, 60}) {
    GMenuItem* Item = g_menu_item_new(L == 0 ? "No Limit" : (std::to_string(L) + " Pixels").c_str(), nullptr);
    g_menu_item_set_action_and_target_value(Item, "win.bond-length", g_variant_new_int32(L));
    g_menu_append_item(Lengths, Item);
    // g_menu_append_item copies the item, so the item is released here.
    g_object_unref(Item);
  }
  GMenu* Colors = g_menu_new();
  g_menu_append(Colors, "_Structure Colour…", "win.color-structure");
  g_menu_append(Colors, "_Background Colour…", "win.color-background");
  GMenu* Layout = g_menu_new();
  g_menu_append(Layout, "_Optimize Layout", "win.optimize");
  g_menu_append(Layout, "S_top", "win.stop");
  GMenu* View = g_menu_new();
  g_menu_append_section(View, "Display Mode", G_MENU_MODEL(Modes));
  g_menu_append_submenu(View, "_Maximum Bond Length", G_MENU_MODEL(Lengths));
  g_menu_append_section(View, nullptr, G_MENU_MODEL(Colors));
  g_menu_append_section(View, nullptr, G_MENU_MODEL(Layout));

  GMenu* Bar = g_menu_new();
  g_menu_append_submenu(Bar, "_File", G_MENU_MODEL(File));
  g_menu_append_submenu(Bar, "_Search", G_MENU_MODEL(Search));
  g_menu_append_submenu(Bar, "_Go", G_MENU_MODEL(Go));
  g_menu_append_submenu(Bar, "_View", G_MENU_MODEL(View));
  // The parent menus keep their own references to their sections and submenus, so only Bar's
  // reference passes to the caller.
  for (GMenu* M : {File, Search, Go, Modes, Lengths, Colors, Layout, View}) g_object_unref(M);
  return G_MENU_MODEL(Bar);
}

namespace {

// What a file dialog reports to: the window and the function to call with the chosen path. It
// lives on the heap until the signal handler is disconnected.
struct TFileRequest {
  TBrowserWindow* Window;
  void (*Chosen)(TBrowserWindow*, const std::string&);
};

void OpenChosen(TBrowserWindow* W, const std::string& Path) { W->OpenFile(Path); }

void QueryChosen(TBrowserWindow* W, const std::string& Path) { W->SearchFor(Path); }

}  // namespace

void TBrowserWindow::ChooseFile(const char* Title, void (*Chosen)(TBrowserWindow*, const std::string&)) {
  GtkFileChooserNative* Dialog =
      gtk_file_chooser_native_new(Title, GTK_WINDOW(FWindow), GTK_FILE_CHOOSER_ACTION_OPEN, "_Open", "_Cancel");
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(Dialog), true);
  g_signal_connect_data(
      Dialog, "response", G_CALLBACK(+[](GtkNativeDialog* D, int Response, TFileRequest* Request) {
        if (Response == GTK_RESPONSE_ACCEPT) {
          GFile* File = gtk_file_chooser_get_file(GTK_FILE_CHOOSER(D));
          // A file without a local path gives nullptr from g_file_get_path and is ignored.
          char* Path = File ? g_file_get_path(File) : nullptr;
          if (Path) Request->Chosen(Request->Window, Path);
          g_free(Path);
          if (File) g_object_unref(File);
        }
        g_object_unref(D);
      }),
      new TFileRequest{this, Chosen}, +[](gpointer Request, GClosure*) { delete static_cast<TFileRequest*>(Request); },
      GConnectFlags(0));
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(Dialog));
}

void TBrowserWindow::SearchFor(const std::string& Path) {
  // The query is the first record of its own file; any further records are ignored.
  vyl::TRecordReader Reader;
  auto Query = std::make_unique<vyl::TRecord>();
  if (!Reader.Open(Path) || !Reader.Next(*Query)) {
    SetStatus(Reader.ErrorText().empty() ? Path + ": no records" : Reader.ErrorText());
    return;
  }
  // A record that was read but could not be parsed is reported with its file, record number and
  // line.
  if (!Query->Ok) {
    SetStatus(Reader.Describe(*Query));
    return;
  }
  auto Table = std::make_unique<vyl::TCTab>();
  // The table is copied out of the record, so only the query structure outlives this call.
  Table->CopyFrom(Query->Table);
  const std::string& Name = Query->Table.StrucName();
  // An unnamed query is named after its file: "/tmp/q.mol" gives "q.mol".
  StartSearch(std::move(Table), Name.empty() ? FileName(Path) : Name);
}

void TBrowserWindow::ChooseExportFile() {
  // A record that failed to read has no structure to export either.
  if (!FRecord || !FRecord->Ok) {
    SetStatus("there is no structure to export");
    return;
  }
  GtkFileChooserNative* Dialog = gtk_file_chooser_native_new("Export the picture as PNG, SVG or PDF",
                                                             GTK_WINDOW(FWindow), GTK_FILE_CHOOSER_ACTION_SAVE,
                                                             "_Export", "_Cancel");
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(Dialog), true);
  std::string Name = RecordName(*FRecord);
  // Slashes, backslashes and control characters become underscores, so a record named "a/b"
  // suggests "a_b.png".
  for (char& c : Name)
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 32) c = '_';
  gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(Dialog), (Name + ".png").c_str());
  // Here the user data is the window itself, so the handler needs no destroy notify.
  g_signal_connect(Dialog, "response", G_CALLBACK(+[](GtkNativeDialog* D, int Response, TBrowserWindow* W) {
                     if (Response == GTK_RESPONSE_ACCEPT) {
                       GFile* File = gtk_file_chooser_get_file(GTK_FILE_CHOOSER(D));
                       char* Path = File ? g_file_get_path(File) : nullptr;
                       if (Path) W->Export(Path);
                       g_free(Path);
                       if (File) g_object_unref(File);
                     }
                     g_object_unref(D);
                   }),
                   this);
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(Dialog));
}

void TBrowserWindow::Export(const std::string& Path) {
  std::string Error;
  // Success and failure both end up on the status line.
  if (ExportPicture(*FView, Path, Error)) SetStatus("picture written to " + Path);
  else SetStatus(Error);
}

void TBrowserWindow::ChooseColor(bool Background) {
  GtkWidget* Dialog = gtk_color_chooser_dialog_new(Background ? "Background colour" : "Structure colour",
                                                   GTK_WINDOW(FWindow));
  gtk_window_set_modal(GTK_WINDOW(Dialog), true);
  gtk_color_chooser_set_use_alpha(GTK_COLOR_CHOOSER(Dialog), false);
  const GdkRGBA Now = ToRGBA(Background ? FView->ColorBkg() : FView->ColorStructure());
  gtk_color_chooser_set_rgba(GTK_COLOR_CHOOSER(Dialog), &Now);
  // Which colour is being chosen is stored on the dialog, since the handler's user data carries
  // only the window.
  g_object_set_data(G_OBJECT(Dialog), "vyl-background", GINT_TO_POINTER(Background));
  g_signal_connect(Dialog, "response", G_CALLBACK(+[](GtkDialog* D, int Response, TBrowserWindow* W) {
                     // A colour chooser dialog answers GTK_RESPONSE_OK, not ACCEPT.
                     if (Response == GTK_RESPONSE_OK) {
                       GdkRGBA Chosen;
                       gtk_color_chooser_get_rgba(GTK_COLOR_CHOOSER(D), &Chosen);
                       const vyl::TColor C = ToColor(Chosen);
                       if (g_object_get_data(G_OBJECT(D), "vyl-background")) {
                         // The background colour is set on both the view's host and the view.
                         W->FViewHost.SetColor(C);
                         W->FView->SetColorBakG(C);
                       } else {
                         W->FView->SetMolColor(C);
                       }
                     }
                     // The dialog is destroyed on every response, cancel and close included.
                     gtk_window_destroy(GTK_WINDOW(D));
                   }),
                   this);
  gtk_window_present(GTK_WINDOW(Dialog));
}

void TBrowserWindow::AcceptDroppedFiles() {
  GtkDropTarget* Drop = gtk_drop_target_new(GDK_TYPE_FILE_LIST, GDK_ACTION_COPY);
  g_signal_connect(Drop, "drop", G_CALLBACK(+[](GtkDropTarget*, const GValue* Value, double, double,
                                               TBrowserWindow* W) -> gboolean {
                     auto* Files = static_cast<GdkFileList*>(g_value_get_boxed(Value));
                     GSList* List = Files ? gdk_file_list_get_files(Files) : nullptr;
                     // Only the first dropped file is opened.
                     char* Path = List ? g_file_get_path(G_FILE(List->data)) : nullptr;
                     // g_slist_free frees only the list; the files in it belong to the file list.
                     g_slist_free(List);
                     // Returning false refuses the drop when there is no file or no local path.
                     if (!Path) return false;
                     W->OpenFile(Path);
                     g_free(Path);
                     return true;
                   }),
                   this);
  gtk_widget_add_controller(FWindow, GTK_EVENT_CONTROLLER(Drop));
}

}  // namespace vylview
