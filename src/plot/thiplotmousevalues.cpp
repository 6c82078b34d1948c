/*
 * Turns the plot's mouse events into readouts: static handlers registered with the plot recover
 * their object from the pointer and hand their own event point to Report, which converts the
 * pixels and fires it.
 */
#include "plot/thiplotmousevalues.h"

#include "plot/thiplotter.h"

THIPlotMouseValues::~THIPlotMouseValues() { Detach(); }

void THIPlotMouseValues::Attach(THIPlotter* plot) {
  plot_ = plot;
  plot->ReleaseHandlers.AddHandler(&OnRelease, this);
  plot->PressHandlers.AddHandler(&OnPress, this);
  plot->MoveHandlers.AddHandler(&OnMove, this);
}

void THIPlotMouseValues::Detach() {
  // Makes a second Detach, or one without an Attach, do nothing; the destructor relies on this.
  if (plot_ == nullptr) return;
  plot_->ReleaseHandlers.RemoveHandler(&OnRelease);
  plot_->PressHandlers.RemoveHandler(&OnPress);
  plot_->MoveHandlers.RemoveHandler(&OnMove);
  plot_ = nullptr;
}

void THIPlotMouseValues::OnRelease(void* object, void* mouse) {
  auto* self = static_cast<THIPlotMouseValues*>(object);
  self->Report(self->Released, *static_cast<const TMouseRec*>(mouse));
}

void THIPlotMouseValues::OnPress(void* object, void* mouse) {
  auto* self = static_cast<THIPlotMouseValues*>(object);
  self->Report(self->Pressed, *static_cast<const TMouseRec*>(mouse));
}

void THIPlotMouseValues::OnMove(void* object, void* mouse) {
  auto* self = static_cast<THIPlotMouseValues*>(object);
  self->Report(self->Moved, *static_cast<const TMouseRec*>(mouse));
}

void THIPlotMouseValues::Report(const TLinkRec& point, const TMouseRec& mouse) const {
  double x = mouse.X;
  double y = mouse.Y;
  // With a shown range of 0 to 50 over 100 pixels and a left margin of 10, pixel 60 reports 25; in
  // pixel mode it stays 60.
  if (PixelMode == 0) {
    x = plot_->ValueAtX(x);
    y = plot_->ValueAtY(y);
  }
  // The second value lives only for this call; the receiver reads the chain, never keeps it.
  TData second = MakeReal(y);
  TData chain = MakeReal(x);
  chain.Next = &second;
  FireEvent(point, chain);
}
