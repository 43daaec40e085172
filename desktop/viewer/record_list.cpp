/*
 * A GListModel of record numbers, in one of two modes: records 1 to Count, which are counted but
 * not stored, or a stored list such as search results. Views ask for rows; RecordAt maps a row to
 * a number, and GetItem wraps that number in a new GObject whose qdata RecordOfItem reads back.
 * Each change of state goes through a function that emits items-changed with the row counts from
 * before and after the change.
 */
#include "record_list.h"

#include <algorithm>
#include <utility>

struct _VylRecordList {
  GObject parent_instance;
  // GObject gives zeroed memory, not a constructed object: the C++ members
  // live behind a pointer made in init and freed in finalize.
  struct TState {
    bool All = true;
    int64_t Count = 0;
    std::vector<int64_t> Numbers;  // when not All
  }* State;
};

namespace {

GQuark RecordQuark() {
  static const GQuark Quark = g_quark_from_static_string("vyl-record-number");
  return Quark;
}

guint ItemCount(VylRecordList* List) {
  const auto& S = *List->State;
  const int64_t N = S.All ? S.Count : static_cast<int64_t>(S.Numbers.size());
  // The count is clamped so that a negative or oversized count cannot wrap guint, and G_MAXUINT
  // stays free for PositionOf's "not held" answer.
  return static_cast<guint>(std::clamp<int64_t>(N, 0, G_MAXUINT - 1));
}

GType ItemType(GListModel*) { return G_TYPE_OBJECT; }

guint NItems(GListModel* Model) { return ItemCount(VYL_RECORD_LIST(Model)); }

gpointer GetItem(GListModel* Model, guint Position) {
  const int64_t Number = vylview::RecordAt(VYL_RECORD_LIST(Model), Position);
  if (Number == 0) return nullptr;
  GObject* Item = G_OBJECT(g_object_new(G_TYPE_OBJECT, nullptr));
  // The number travels in the pointer value itself, with nothing allocated, and RecordOfItem casts
  // it back.
  g_object_set_qdata(Item, RecordQuark(), reinterpret_cast<gpointer>(static_cast<intptr_t>(Number)));
  return Item;
}

void InitModelInterface(GListModelInterface* Iface) {
  Iface->get_item_type = ItemType;
  Iface->get_n_items = NItems;
  Iface->get_item = GetItem;
}

// Tells the views that the whole list changed from Before items.
void Replaced(VylRecordList* List, guint Before) {
  g_list_model_items_changed(G_LIST_MODEL(List), 0, Before, ItemCount(List));
}

}  // namespace

G_DEFINE_FINAL_TYPE_WITH_CODE(VylRecordList, vyl_record_list, G_TYPE_OBJECT,
                              G_IMPLEMENT_INTERFACE(G_TYPE_LIST_MODEL, InitModelInterface))

static void vyl_record_list_finalize(GObject* Object) {
  delete VYL_RECORD_LIST(Object)->State;
  G_OBJECT_CLASS(vyl_record_list_parent_class)->finalize(Object);
}

static void vyl_record_list_class_init(VylRecordListClass* Class) {
  G_OBJECT_CLASS(Class)->finalize = vyl_record_list_finalize;
}

static void vyl_record_list_init(VylRecordList* List) { List->State = new _VylRecordList::TState(); }

namespace vylview {

VylRecordList* NewRecordList() { return VYL_RECORD_LIST(g_object_new(VYL_TYPE_RECORD_LIST, nullptr)); }

void ShowAllRecords(VylRecordList* List, int64_t Count) {
  const guint Before = ItemCount(List);
  List->State->All = true;
  List->State->Count = Count;
  List->State->Numbers.clear();
  Replaced(List, Before);
}

void ShowRecords(VylRecordList* List, std::vector<int64_t> Numbers) {
  const guint Before = ItemCount(List);
  List->State->All = false;
  List->State->Numbers = std::move(Numbers);
  Replaced(List, Before);
}

void AppendRecords(VylRecordList* List, const std::vector<int64_t>& Numbers) {
  // In the all-records mode there are no stored numbers to extend, so the call does nothing.
  if (List->State->All || Numbers.empty()) return;
  const guint Before = ItemCount(List);
  List->State->Numbers.insert(List->State->Numbers.end(), Numbers.begin(), Numbers.end());
  // Only the new rows at the old end are announced: 5 rows plus 3 numbers gives position 5, none
  // removed and 3 added.
  g_list_model_items_changed(G_LIST_MODEL(List), Before, 0, ItemCount(List) - Before);
}

bool ShowsAllRecords(VylRecordList* List) { return List->State->All; }

int64_t RecordAt(VylRecordList* List, guint Position) {
  const auto& S = *List->State;
  if (Position >= ItemCount(List)) return 0;
  return S.All ? int64_t{Position} + 1 : S.Numbers[Position];
}

guint FirstRowFrom(VylRecordList* List, int64_t Number) {
  const auto& S = *List->State;
  const guint Rows = ItemCount(List);
  // Record Number is at row Number - 1; the clamp sends numbers below 1 to row 0 and numbers past
  // the end to the row count.
  if (S.All) return static_cast<guint>(std::clamp<int64_t>(Number - 1, 0, Rows));
  // Search results come in record order.
  return static_cast<guint>(std::lower_bound(S.Numbers.begin(), S.Numbers.end(), Number) - S.Numbers.begin());
}

guint PositionOf(VylRecordList* List, int64_t Number) {
  const guint Row = FirstRowFrom(List, Number);
  // FirstRowFrom may land on a later record or past the end, where RecordAt gives 0; only an exact
  // match counts, and Number > 0 keeps 0 from matching that out-of-range 0.
  return RecordAt(List, Row) == Number && Number > 0 ? Row : G_MAXUINT;
}

int64_t RecordOfItem(gpointer Item) {
  if (!G_IS_OBJECT(Item)) return 0;
  return static_cast<int64_t>(reinterpret_cast<intptr_t>(g_object_get_qdata(G_OBJECT(Item), RecordQuark())));
}

}  // namespace vylview
