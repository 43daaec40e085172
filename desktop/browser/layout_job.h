// The layout hill climb of the structure view, run on a copy of the
// structure on a worker thread so that the window stays usable: the window
// takes the best layout so far as the run goes and shows it, and can stop
// the run.
#pragma once

#include "background_job.h"

#include <Vyl_chemgrph.h>
#include <Vyl_cstruct.h>

#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

namespace vylview {

class TLayoutJob {
public:
  // Starts the climb on a copy of Structure towards bonds IdealDist long.
  void Start(const vyl::TCTab& Structure, int32_t IdealDist);
  // Stops the run and forgets the layouts it has not handed over.
  void Stop();
  bool Running() const { return FJob.Active(); }
  bool TakeEnd() { return FJob.TakeEnd(); }
  double Fraction() const { return FJob.Fraction(); }
  // Puts the newest layout into the x and y coordinates of the view's
  // structure (the one the run started from), painting the view once;
  // false when there is none since the last call.
  bool TakeLayout(vyl::TChemGraph& View);

private:
  void Publish(const vyl::TCTab& Structure);

  TBackgroundJob FJob;
  std::mutex FLock;
  std::vector<std::array<float, 2>> FLayout;
  bool FFresh = false;
};

// The wanted bond length for a climb on Structure: its mean bond length.
int32_t IdealBondLength(const vyl::TCTab& Structure);

}  // namespace vylview
