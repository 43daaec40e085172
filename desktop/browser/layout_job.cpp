/*
 * Runs OptimizeMolShape on a private copy of the structure on a worker thread. The worker
 * publishes x and y coordinates into a mutex-guarded buffer, and the window takes them with
 * TakeLayout. FFresh marks a layout not yet taken. Progress and stop requests go through the
 * TBackgroundJob.
 */
#include "layout_job.h"

#include <Vyl_chemgrph.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

namespace vylview {

namespace {

// The window shows a layout about once a frame, not after every attempt.
constexpr auto kPublishEvery = std::chrono::milliseconds(15);

}  // namespace

void TLayoutJob::Start(const vyl::TCTab& Structure, int32_t IdealDist) {
  FJob.Stop();
  // The worker owns a shared copy, so it never reads the view's table while the window changes it.
  auto Copy = std::make_shared<vyl::TCTab>();
  Copy->CopyFrom(Structure);
  FJob.Start([this, Copy, IdealDist](TBackgroundJob& Job) {
    vyl::TChemGraph Climber;
    // The climber is never shown, so its own painting is turned off.
    Climber.SetSuppressPaint(true);
    Climber.Structure.CopyFrom(*Copy);
    auto Last = std::chrono::steady_clock::now();
    // Each step reports progress and publishes at most once per kPublishEvery. Returning false
    // asks OptimizeMolShape to stop.
    Climber.SetOnOptimizeStep([&](vyl::TObject*, int32_t Attempt, int32_t Attempts) {
      Job.Report(Attempt, Attempts);
      const auto Now = std::chrono::steady_clock::now();
      if (Now - Last >= kPublishEvery) {
        Last = Now;
        Publish(Climber.Structure);
      }
      return !Job.StopAsked();
    });
    Climber.OptimizeMolShape(IdealDist);
    // This final publish makes sure the last layout reaches the window even if it came sooner than
    // kPublishEvery after the one before.
    Publish(Climber.Structure);
  });
}

void TLayoutJob::Stop() {
  FJob.Stop();
  std::lock_guard<std::mutex> Lock(FLock);
  // The thread is joined before the flag is cleared, so no later publish can set it again.
  FFresh = false;
}

void TLayoutJob::Publish(const vyl::TCTab& Structure) {
  std::lock_guard<std::mutex> Lock(FLock);
  // The buffer size follows the copy's atom count; TakeLayout copies only as many atoms as both
  // have.
  FLayout.resize(static_cast<size_t>(Structure.NAtoms()));
  for (int32_t i = 1; i <= Structure.NAtoms(); ++i)
    FLayout[static_cast<size_t>(i - 1)] = {Structure.GetCoords(i, 1), Structure.GetCoords(i, 2)};
  FFresh = true;
}

bool TLayoutJob::TakeLayout(vyl::TChemGraph& View) {
  std::lock_guard<std::mutex> Lock(FLock);
  if (!FFresh) return false;
  FFresh = false;
  // Every coordinate set would repaint: the view paints once, at the end.
  const bool Suppressed = View.SuppressPaint();
  View.SetSuppressPaint(true);
  // Taking the minimum keeps the loop within both the buffer and the view's structure.
  const int32_t N = std::min(View.Structure.NAtoms(), static_cast<int32_t>(FLayout.size()));
  for (int32_t i = 1; i <= N; ++i) {
    View.Structure.SetCoords(i, 1, FLayout[static_cast<size_t>(i - 1)][0]);
    View.Structure.SetCoords(i, 2, FLayout[static_cast<size_t>(i - 1)][1]);
  }
  View.SetSuppressPaint(Suppressed);
  return true;
}

int32_t IdealBondLength(const vyl::TCTab& Structure) {
  double MinX, MinY, MaxX, MaxY, CX, CY;
  const double Bond = Structure.CalcMolExtents(MinX, MinY, MaxX, MaxY, CX, CY);
  // A non-positive mean bond length gives 0.
  return Bond > 0 ? static_cast<int32_t>(std::lround(Bond)) : 0;
}

}  // namespace vylview
