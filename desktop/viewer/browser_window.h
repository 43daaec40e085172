// The window of vylchem-view: one structure file, record by record.
//
// Above, the formula of the record shown and its name, weights, ring count
// and data items; on the left the list of records (all of them, or those a
// search found); filling the rest the structure view, which marks the atom,
// ring or chain under the pointer and names it in the status bar. Opening a
// file shows record 1 at once while the record index, then the record names
// are read in the background; searches and the layout hill climb run in the
// background too, with a progress bar and a Stop button.
#pragma once

#include "../browser/hover.h"
#include "../browser/layout_job.h"
#include "../browser/record_scan.h"
#include "../browser/record_source.h"
#include "record_list.h"

#include <Vyl_cform.h>
#include <Vyl_gtkform.h>

#include <gtk/gtk.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>

namespace vylview {

class TBrowserWindow {
public:
  struct TOptions {
    bool PrintStatus = false;  // every status message also on standard output
  };

  // A new window of App; it frees itself when it is closed.
  static TBrowserWindow* Create(GtkApplication* App, const TOptions& Options);
  void Present() { gtk_window_present(GTK_WINDOW(FWindow)); }
  // Opens Path and shows record Number (record 1 when the file has no such
  // record, with a message).
  void OpenFile(const std::string& Path, int64_t Number = 1);
  // Lists the records that contain the first structure of the file Path.
  void SearchFor(const std::string& Path);

private:
  TBrowserWindow(GtkApplication* App, const TOptions& Options);
  ~TBrowserWindow();
  TBrowserWindow(const TBrowserWindow&) = delete;
  TBrowserWindow& operator=(const TBrowserWindow&) = delete;

  // browser_window.cpp: the widgets.
  GtkWidget* MakeToolbar();
  GtkWidget* MakeHeader();
  GtkWidget* MakeRecordList();
  GtkWidget* MakeProgress();
  void SetStatus(const std::string& Text);
  void SetTitle();

  // browser_records.cpp: records on show.
  void ShowRecord(int64_t Number);
  void Display(std::unique_ptr<vyl::TRecord> Rec);
  void ShowFileError(const std::string& Message);
  void StepRecord(int Direction);
  void SelectCurrentRow();
  void MarkMatches();
  void Hover(int32_t Closest, double Dist, vyl::TShiftState Shift, double X, double Y);
  void LeaveView();
  std::string RowText(int64_t Number) const;
  void RefreshRowNames();

  // browser_jobs.cpp: work in the background.
  void EnsureTicking();
  bool Tick();
  void IndexEnded();
  void TakeFoundRecords();
  void ScanEnded();
  void UpdateProgress();
  void StartSearch(std::unique_ptr<vyl::TCTab> Query, const std::string& QueryName);
  void ClearSearch();
  void StartLayout();
  void StopJob();

  // browser_menu.cpp: actions, dialogs, dropped files, export.
  void AddActions(GtkApplication* App);
  GMenuModel* MakeMenu();
  void ChooseFile(const char* Title, void (*Chosen)(TBrowserWindow*, const std::string&));
  void ChooseExportFile();
  void ChooseColor(bool Background);
  void Export(const std::string& Path);
  void AcceptDroppedFiles();

  TOptions FOptions;
  GtkWidget* FWindow = nullptr;
  GtkWidget* FNameLabel = nullptr;
  GtkWidget* FSummaryLabel = nullptr;
  GtkWidget* FItemsLabel = nullptr;
  GtkWidget* FRecordEntry = nullptr;
  GtkWidget* FCountLabel = nullptr;
  GtkWidget* FStatus = nullptr;
  GtkWidget* FProgressBox = nullptr;
  GtkWidget* FProgressLabel = nullptr;
  GtkWidget* FProgressBar = nullptr;
  GtkWidget* FListView = nullptr;
  GtkListItemFactory* FRowFactory = nullptr;
  GtkEventController* FLeaveView = nullptr;
  VylRecordList* FRecords = nullptr;       // owned by FSelection
  GtkSingleSelection* FSelection = nullptr;
  std::set<GtkListItem*> FBoundRows;       // rows on show, whose names may arrive later
  int64_t FNamesShown = 0;                 // names known when the rows were last refreshed

  vyl::TGtkForm FFormulaHost;
  vyl::TMolForm* FFormula;                 // owned by FFormulaHost
  vyl::TGtkForm FViewHost;
  THighlightView* FView;                   // owned by FViewHost

  TRecordSource FSource;
  TRecordScan FScan;
  TLayoutJob FLayout;
  std::unique_ptr<vyl::TRecord> FRecord;   // on show; null before the first
  int64_t FCurrent = 0;                    // its number
  vyl::RingListType FRings;                // its smallest rings
  vyl::TCTab FBeforeLayout;                // the layout a stopped climb goes back to
  std::unique_ptr<vyl::TCTab> FQuery;      // of the search whose results are listed
  std::string FQueryName;
  bool FCompareBonds = false;
  bool FSyncingSelection = false;
  guint FTicker = 0;
};

}  // namespace vylview
