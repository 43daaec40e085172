/*
 * Gives access to the records of one file by number. Open reads record 1 at once and starts
 * building an index on a background job into FBuilding, which PollIndex moves into FIndex once the
 * job has ended. Until then, or when indexing fails or is stopped, Read falls back to ReadInOrder.
 * ReadInOrder skips forward from the reader's position and reopens the file to go back. FNext
 * tracks the record the reader will return next, so consecutive reads need neither a seek nor a
 * reopen.
 */
#include "record_source.h"

#include <utility>

namespace vylview {

bool TRecordSource::Open(const std::string& Path, vyl::TRecord& First, std::string& Error) {
  // Stops any earlier index job before its state is reused.
  Close();
  if (!FReader.Open(Path)) {
    Error = FReader.ErrorText();
    return false;
  }
  FPath = Path;
  if (!FReader.Next(First)) {
    Error = FReader.ErrorText().empty() ? Path + ": no records" : FReader.ErrorText();
    Close();
    return false;
  }
  FNext = 2;
  const vyl::TRecordFormat Format = FReader.Format();
  // The job builds from FPath with the format taken now. The progress callback returns false to
  // make Build give up once a stop is asked.
  FIndexJob.Start([this, Format](TBackgroundJob& Job) {
    FBuilt = FBuilding.Build(FPath, Format, [&Job](int64_t Done, int64_t Total) {
      Job.Report(Done, Total);
      return !Job.StopAsked();
    });
  });
  return true;
}

void TRecordSource::Close() {
  FIndexJob.Stop();
  FReader.Close();
  FPath.clear();
  FIndex = {};
  FBuilding = {};
  FIndexed = false;
  FIndexError.clear();
  FNext = 1;
}

void TRecordSource::StopIndexing() {
  if (!FIndexJob.Active()) return;
  FIndexJob.Stop();
  FIndexError = FPath + ": indexing stopped";
  // The partial index is dropped and FIndexed stays false, so Read keeps reading records in order.
  FBuilding = {};
}

bool TRecordSource::PollIndex() {
  if (!FIndexJob.TakeEnd()) return false;
  if (FBuilt) {
    FIndex = std::move(FBuilding);
    FIndexed = true;
  } else {
    FIndexError = FBuilding.ErrorText();
  }
  FBuilding = {};
  return true;
}

bool TRecordSource::Read(int64_t Number, vyl::TRecord& Rec, std::string& Error) {
  if (!IsOpen()) {
    Error = "no file is open";
    return false;
  }
  if (!FIndexed) return ReadInOrder(Number, Rec, Error);
  // The record after the last one read needs no seek (which unpacks a
  // ".gz" file from its start).
  if (Number < 1 || Number > FIndex.Count() || (Number != FNext && !FReader.Seek(FIndex, Number))) {
    Error = FPath + ": there is no record " + std::to_string(Number);
    return false;
  }
  FNext = 0;  // until the read has succeeded
  if (!FReader.Next(Rec)) {
    Error = FReader.ErrorText().empty() ? FPath + ": record " + std::to_string(Number) + " cannot be read"
                                        : FReader.ErrorText();
    return false;
  }
  FNext = Number + 1;
  return true;
}

bool TRecordSource::ReadInOrder(int64_t Number, vyl::TRecord& Rec, std::string& Error) {
  if (Number < 1) {
    Error = FPath + ": there is no record " + std::to_string(Number);
    return false;
  }
  // Going back to an earlier record, or a reader position lost by a failed indexed read (FNext 0),
  // reopens the file at record 1.
  if (Number < FNext || FNext < 1) {
    if (!FReader.Open(FPath, FReader.Format())) {
      Error = FReader.ErrorText();
      return false;
    }
    FNext = 1;
  }
  // Skip returns how many records it passed, so at the end of the file FNext falls short of Number
  // and the read fails. Asking for record 10 with FNext at 4 skips 6 and lands on 10.
  FNext += FReader.Skip(Number - FNext);
  if (FNext == Number && FReader.Next(Rec)) {
    ++FNext;
    return true;
  }
  Error = FReader.ErrorText().empty() ? FPath + ": there is no record " + std::to_string(Number)
                                      : FReader.ErrorText();
  return false;
}

}  // namespace vylview
