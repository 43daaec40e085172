// The list model behind the record list: record numbers, either all records
// of a file or the records a search found, for a GtkListView that asks for
// the items of the rows it shows only. Items are plain GObjects that carry
// their record number (RecordOfItem), made when asked for.
#pragma once

#include <gio/gio.h>

#include <cstdint>
#include <vector>

G_BEGIN_DECLS
#define VYL_TYPE_RECORD_LIST (vyl_record_list_get_type())
G_DECLARE_FINAL_TYPE(VylRecordList, vyl_record_list, VYL, RECORD_LIST, GObject)
G_END_DECLS

namespace vylview {

VylRecordList* NewRecordList();
// Records 1 to Count.
void ShowAllRecords(VylRecordList* List, int64_t Count);
// Only the given records, in the order given; more can be appended.
void ShowRecords(VylRecordList* List, std::vector<int64_t> Numbers);
void AppendRecords(VylRecordList* List, const std::vector<int64_t>& Numbers);
bool ShowsAllRecords(VylRecordList* List);

// The record at a row (0 when out of range), and the row of a record
// (G_MAXUINT when the list does not hold it).
int64_t RecordAt(VylRecordList* List, guint Position);
guint PositionOf(VylRecordList* List, int64_t Number);
// The first row whose record is Number or a later one (the row count when
// there is none).
guint FirstRowFrom(VylRecordList* List, int64_t Number);
int64_t RecordOfItem(gpointer Item);

}  // namespace vylview
