// The window and its widgets.
#include "browser_window.h"

#include "../browser/record_text.h"

#include <cstdio>
#include <cstdlib>

namespace vylview {

namespace {

// The width request in pixels of the list's scroller. The paned neither resizes nor shrinks that
// side, so the list keeps this width.
constexpr int kListWidth = 230;
// Bonds this long at most, as molecule editors show them at 100%.
constexpr int kBondLength = 40;
constexpr int kItemsHeight = 72;  // four lines of data items before they scroll

// Builds the header's labels, left-aligned and selectable. When Css is not null, it adds that one
// style class, such as "title-4" for the name.
GtkWidget* Label(const char* Css) {
  GtkWidget* L = gtk_label_new("");
  gtk_label_set_xalign(GTK_LABEL(L), 0);
  // Fewer lines than the room for them start at the top, not in the middle.
  gtk_label_set_yalign(GTK_LABEL(L), 0);
  gtk_label_set_selectable(GTK_LABEL(L), true);
  if (Css) gtk_widget_add_css_class(L, Css);
  return L;
}

}  // namespace

// Instances are made only here, on the heap, because the constructor ties the window's destroy
// signal to delete. The constructor and destructor are private.
TBrowserWindow* TBrowserWindow::Create(GtkApplication* App, const TOptions& Options) {
  return new TBrowserWindow(App, Options);
}

TBrowserWindow::TBrowserWindow(GtkApplication* App, const TOptions& Options)
    : FOptions(Options),
      FFormula(new vyl::TMolForm(&FFormulaHost)),
      FView(new THighlightView(&FViewHost)) {
  FWindow = gtk_application_window_new(App);
  gtk_window_set_default_size(GTK_WINDOW(FWindow), 960, 680);
  // The GTK window owns this object's lifetime: destroying it runs the destructor.
  g_signal_connect_swapped(FWindow, "destroy", G_CALLBACK(+[](TBrowserWindow* Self) { delete Self; }), this);

  // The structure view fills its host, on white as the tool draws it.
  FViewHost.SetColor(vyl::clWhite);
  // Painting is switched off while several view properties are set, and switched back on after
  // them.
  FView->SetSuppressPaint(true);
  FView->SetParent(&FViewHost);
  FView->SetAlign(vyl::alClient);
  FView->SetColorBakG(vyl::clWhite);
  FView->SetMolColor(vyl::clBlack);
  FView->SetDispMode(vyl::dmHeteroOnly);
  FView->SetMaxbondleng(kBondLength);
  FView->SetSuppressPaint(false);
  // The view reports each pointer move with the closest atom and its distance. Hover turns these
  // into marks and status text.
  FView->SetOnMoveOverStruct([this](vyl::TObject*, int32_t Closest, double Dist, vyl::TShiftState Shift, double X,
                                    double Y) { Hover(Closest, Dist, Shift, X, Y); });
  GtkWidget* ViewArea = FViewHost.Widget();
  gtk_widget_set_hexpand(ViewArea, true);
  gtk_widget_set_vexpand(ViewArea, true);
  // A separate motion controller on the view area catches the pointer leaving it, so that
  // LeaveView can clear the hover marks. It is kept in FLeaveView so the destructor can disconnect
  // it.
  FLeaveView = gtk_event_controller_motion_new();
  g_signal_connect_swapped(FLeaveView, "leave", G_CALLBACK(+[](TBrowserWindow* Self) { Self->LeaveView(); }), this);
  gtk_widget_add_controller(ViewArea, FLeaveView);

  GtkWidget* Paned = gtk_paned_new(GTK_ORIENTATION_HORIZONTAL);
  gtk_paned_set_start_child(GTK_PANED(Paned), MakeRecordList());
  gtk_paned_set_end_child(GTK_PANED(Paned), ViewArea);
  // Only the structure view grows and shrinks with the window.
  gtk_paned_set_resize_start_child(GTK_PANED(Paned), false);
  gtk_paned_set_shrink_start_child(GTK_PANED(Paned), false);
  gtk_widget_set_vexpand(Paned, true);

  FStatus = gtk_label_new("");
  gtk_label_set_xalign(GTK_LABEL(FStatus), 0);
  // Ellipsizing keeps a long message from widening the window. The text is cut at the end instead.
  gtk_label_set_ellipsize(GTK_LABEL(FStatus), PANGO_ELLIPSIZE_END);
  gtk_widget_set_margin_start(FStatus, 6);
  gtk_widget_set_margin_end(FStatus, 6);
  gtk_widget_set_margin_top(FStatus, 3);
  gtk_widget_set_margin_bottom(FStatus, 3);

  // From top to bottom: menu bar, toolbar, header, list beside view, status bar.
  GtkWidget* Box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  gtk_box_append(GTK_BOX(Box), gtk_popover_menu_bar_new_from_model(MakeMenu()));
  gtk_box_append(GTK_BOX(Box), MakeToolbar());
  gtk_box_append(GTK_BOX(Box), MakeHeader());
  gtk_box_append(GTK_BOX(Box), Paned);
  gtk_box_append(GTK_BOX(Box), FStatus);
  gtk_window_set_child(GTK_WINDOW(FWindow), Box);

  // The toolbar buttons name win.previous, win.next and win.stop, and AddActions registers those
  // actions.
  AddActions(App);
  AcceptDroppedFiles();
  // With no record yet, the title is just "vylchem-view".
  SetTitle();
  SetStatus("Open a structure file (molfile, SD, CONTAB, CTABG, also .gz) from the File menu or drop one here");
}

// Runs when the window is destroyed: what is left of it must not call back.
TBrowserWindow::~TBrowserWindow() {
  // Every handler connected with this as its data on these four objects is removed, including the
  // record entry's activate and the factory's bind and unbind.
  for (gpointer Source : {gpointer(FSelection), gpointer(FRowFactory), gpointer(FLeaveView), gpointer(FRecordEntry)})
    g_signal_handlers_disconnect_by_data(Source, this);
  // The ticker source, if there is one, is removed so that it never runs after the object is gone.
  if (FTicker) g_source_remove(FTicker);
  // The jobs stop before FSource closes, in the same order OpenFile uses.
  FLayout.Stop();
  FScan.Stop();
  FSource.Close();
  // The set holds list items that GTK owns; they are only forgotten here, not freed.
  FBoundRows.clear();
}

GtkWidget* TBrowserWindow::MakeToolbar() {
  GtkWidget* Bar = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
  gtk_widget_set_margin_start(Bar, 6);
  gtk_widget_set_margin_end(Bar, 6);
  gtk_widget_set_margin_top(Bar, 4);
  gtk_widget_set_margin_bottom(Bar, 4);
  GtkWidget* Previous = gtk_button_new_from_icon_name("go-previous-symbolic");
  gtk_widget_set_tooltip_text(Previous, "Previous record (Page Up)");
  gtk_actionable_set_action_name(GTK_ACTIONABLE(Previous), "win.previous");
  GtkWidget* Next = gtk_button_new_from_icon_name("go-next-symbolic");
  gtk_widget_set_tooltip_text(Next, "Next record (Page Down)");
  gtk_actionable_set_action_name(GTK_ACTIONABLE(Next), "win.next");
  FRecordEntry = gtk_entry_new();
  gtk_editable_set_width_chars(GTK_EDITABLE(FRecordEntry), 9);
  gtk_entry_set_input_purpose(GTK_ENTRY(FRecordEntry), GTK_INPUT_PURPOSE_DIGITS);
  gtk_widget_set_tooltip_text(FRecordEntry, "Go to record (Ctrl+G, then Enter)");
  g_signal_connect_swapped(FRecordEntry, "activate", G_CALLBACK(+[](TBrowserWindow* Self) {
                             const char* Text = gtk_editable_get_text(GTK_EDITABLE(Self->FRecordEntry));
                             char* End = nullptr;
                             // The whole text must parse as a base-10 number above 0. For example,
                             // "25" shows record 25, but "25x", "-3", "0" and empty text are
                             // reported as not a record number.
                             const long long N = std::strtoll(Text, &End, 10);
                             if (End != Text && *End == '\0' && N > 0) Self->ShowRecord(N);
                             else Self->SetStatus(std::string("not a record number: '") + Text + "'");
                           }),
                           this);
  FCountLabel = gtk_label_new("");
  gtk_box_append(GTK_BOX(Bar), Previous);
  gtk_box_append(GTK_BOX(Bar), Next);
  gtk_box_append(GTK_BOX(Bar), gtk_label_new("Record"));
  gtk_box_append(GTK_BOX(Bar), FRecordEntry);
  gtk_box_append(GTK_BOX(Bar), FCountLabel);
  // An expanding empty box pushes the progress group to the right end of the bar.
  GtkWidget* Space = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
  gtk_widget_set_hexpand(Space, true);
  gtk_box_append(GTK_BOX(Bar), Space);
  gtk_box_append(GTK_BOX(Bar), MakeProgress());
  return Bar;
}

GtkWidget* TBrowserWindow::MakeProgress() {
  // The group is built hidden. FProgressBox lets the label, bar and Stop button be shown or hidden
  // together.
  FProgressBox = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
  FProgressLabel = gtk_label_new("");
  FProgressBar = gtk_progress_bar_new();
  gtk_widget_set_size_request(FProgressBar, 160, -1);
  gtk_widget_set_valign(FProgressBar, GTK_ALIGN_CENTER);
  GtkWidget* Stop = gtk_button_new_with_label("Stop");
  gtk_widget_set_tooltip_text(Stop, "Stop the work in progress (Escape)");
  gtk_actionable_set_action_name(GTK_ACTIONABLE(Stop), "win.stop");
  gtk_box_append(GTK_BOX(FProgressBox), FProgressLabel);
  gtk_box_append(GTK_BOX(FProgressBox), FProgressBar);
  gtk_box_append(GTK_BOX(FProgressBox), Stop);
  gtk_widget_set_visible(FProgressBox, false);
  return FProgressBox;
}

GtkWidget* TBrowserWindow::MakeHeader() {
  // The formula display sets its own height from its font: it sits at the
  // top of its host, which is given that height.
  FFormulaHost.SetColor(vyl::clWhite);
  FFormula->SetParent(&FFormulaHost);
  FFormula->SetAlign(vyl::alTop);
  FFormula->SetAlignment(vyl::taLeftJustify);
  FFormula->SetColorBkg(vyl::clWhite);
  FFormula->Font().SetSize(14);
  // Cleared so that it shows nothing until Display fills it.
  FFormula->Clear();
  GtkWidget* FormulaArea = FFormulaHost.Widget();
  // At least 260 by 40 pixels; the valign keeps it at the top of the header.
  gtk_widget_set_size_request(FormulaArea, 260, 40);
  gtk_widget_set_valign(FormulaArea, GTK_ALIGN_START);

  FNameLabel = Label("title-4");
  // Wrapping lets a long name or error message take more lines instead of widening the header.
  gtk_label_set_wrap(GTK_LABEL(FNameLabel), true);
  FSummaryLabel = Label(nullptr);
  FItemsLabel = Label("monospace");
  GtkWidget* Items = gtk_scrolled_window_new();
  gtk_scrolled_window_set_child(GTK_SCROLLED_WINDOW(Items), FItemsLabel);
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(Items), GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC);
  // Of one height for every record, so that the view keeps its place.
  gtk_widget_set_size_request(Items, -1, kItemsHeight);
  gtk_widget_set_hexpand(Items, true);

  GtkWidget* Text = gtk_box_new(GTK_ORIENTATION_VERTICAL, 2);
  gtk_box_append(GTK_BOX(Text), FNameLabel);
  gtk_box_append(GTK_BOX(Text), FSummaryLabel);
  gtk_box_append(GTK_BOX(Text), Items);
  gtk_widget_set_hexpand(Text, true);

  GtkWidget* Header = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 12);
  gtk_widget_set_margin_start(Header, 6);
  gtk_widget_set_margin_end(Header, 6);
  gtk_widget_set_margin_bottom(Header, 6);
  gtk_box_append(GTK_BOX(Header), FormulaArea);
  gtk_box_append(GTK_BOX(Header), Text);
  return Header;
}

GtkWidget* TBrowserWindow::MakeRecordList() {
  FRecords = NewRecordList();
  FSelection = gtk_single_selection_new(G_LIST_MODEL(FRecords));
  // Without autoselect, rows appearing does not select and so show a record. Unselecting allows
  // the GTK_INVALID_LIST_POSITION that SelectCurrentRow sets for a record not in the list.
  gtk_single_selection_set_autoselect(FSelection, false);
  gtk_single_selection_set_can_unselect(FSelection, true);
  g_signal_connect_swapped(FSelection, "notify::selected", G_CALLBACK(+[](TBrowserWindow* Self) {
                             if (Self->FSyncingSelection) return;
                             const int64_t N = RecordOfItem(gtk_single_selection_get_selected_item(Self->FSelection));
                             // Record numbers start at 1, so an item giving 0 or no item does
                             // nothing. The record already on show is not read again.
                             if (N > 0 && N != Self->FCurrent) Self->ShowRecord(N);
                           }),
                           this);

  // Rows are made for what is on show only; a row learns its record's name
  // when the names pass reaches it.
  GtkListItemFactory* Factory = FRowFactory = gtk_signal_list_item_factory_new();
  // Setup makes one ellipsized label per row widget, which is reused for many records. It needs no
  // window, so its data is null.
  g_signal_connect(Factory, "setup", G_CALLBACK(+[](GtkListItemFactory*, GtkListItem* Item) {
                     GtkWidget* L = gtk_label_new("");
                     gtk_label_set_xalign(GTK_LABEL(L), 0);
                     gtk_label_set_ellipsize(GTK_LABEL(L), PANGO_ELLIPSIZE_END);
                     gtk_list_item_set_child(Item, L);
                   }),
                   nullptr);
  g_signal_connect_swapped(Factory, "bind", G_CALLBACK(+[](TBrowserWindow* Self, GtkListItem* Item) {
                             // The row is noted so that a name arriving later can reach it through
                             // RefreshRowNames. Unbind takes it out again.
                             Self->FBoundRows.insert(Item);
                             const int64_t N = RecordOfItem(gtk_list_item_get_item(Item));
                             gtk_label_set_text(GTK_LABEL(gtk_list_item_get_child(Item)), Self->RowText(N).c_str());
                           }),
                           this);
  g_signal_connect_swapped(Factory, "unbind", G_CALLBACK(+[](TBrowserWindow* Self, GtkListItem* Item) {
                             Self->FBoundRows.erase(Item);
                           }),
                           this);
  FListView = gtk_list_view_new(GTK_SELECTION_MODEL(FSelection), Factory);
  GtkWidget* Scroller = gtk_scrolled_window_new();
  gtk_scrolled_window_set_child(GTK_SCROLLED_WINDOW(Scroller), FListView);
  // No horizontal scrolling: long rows are cut by their ellipsis.
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(Scroller), GTK_POLICY_NEVER, GTK_POLICY_AUTOMATIC);
  gtk_widget_set_size_request(Scroller, kListWidth, -1);
  return Scroller;
}

void TBrowserWindow::SetStatus(const std::string& Text) {
  gtk_label_set_text(GTK_LABEL(FStatus), Text.c_str());
  if (FOptions.PrintStatus) {
    // The message is flushed at once, so that a process reading a pipe sees each message as it is
    // set.
    std::printf("%s\n", Text.c_str());
    std::fflush(stdout);
  }
}

void TBrowserWindow::SetTitle() {
  std::string Title = "vylchem-view";
  if (FRecord) {
    const std::string& Path = FSource.Path();
    // If there is no slash, find_last_of gives npos and npos + 1 wraps to 0, so the whole path is
    // used. Example: "/data/set.sdf" gives "set.sdf", and the title becomes the name, " - set.sdf
    // - vylchem-view".
    const std::string File = Path.substr(Path.find_last_of('/') + 1);
    Title = (FRecord->Ok ? RecordName(*FRecord) : "record " + std::to_string(FCurrent) + " (not read)") + " - " +
            File + " - " + Title;
  }
  gtk_window_set_title(GTK_WINDOW(FWindow), Title.c_str());
}

}  // namespace vylview
