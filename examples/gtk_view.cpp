// The structure view and the formula display in a GTK 4 window of your own.
//
//   build/default/examples/gtk_view [MOLFILE]
//
// A TGtkForm is a form whose surface a GtkDrawingArea shows: put its
// Widget() into the window, parent the controls to the form, and they paint
// and take the pointer as on any host.
#include <Vyl_cdata.h>
#include <Vyl_cform.h>
#include <Vyl_chemgrph.h>
#include <Vyl_coords2d.h>
#include <Vyl_gtkform.h>
#include <Vyl_records.h>

#include <gtk/gtk.h>

#include <string>

namespace {

struct TExample {
  std::string File;
  vyl::TGtkForm Host;
  vyl::TChemGraph* View = new vyl::TChemGraph(&Host);  // owned by the host
  vyl::TMolForm* Formula = new vyl::TMolForm(&Host);
  GtkWidget* Status = gtk_label_new("Move the pointer over the molecule");
};

void Activate(GtkApplication* App, TExample* E) {
  E->Formula->SetParent(&E->Host);
  E->Formula->SetAlign(vyl::alTop);
  E->View->SetParent(&E->Host);
  E->View->SetAlign(vyl::alClient);
  E->View->SetDispMode(vyl::dmHeteroOnly);
  vyl::UsePictureSettings(*E->View);  // y up, all charges, smooth lines: as the vylchem tool draws

  vyl::TRecordReader Reader;
  vyl::TRecord Rec;
  if (Reader.Open(E->File) && Reader.Next(Rec) && Rec.Ok) {
    vyl::UsePictureCoords(Rec.Table, false);  // clean 2-D coordinates for a SMILES or a 3-D record
    E->View->Structure.CopyFrom(Rec.Table);  // notifies: the view repaints
    vyl::TFormulaRec F;
    if (Rec.Table.CalcMolecularFormula(F)) E->Formula->SetFormulaRec(F);
  } else {
    gtk_label_set_text(GTK_LABEL(E->Status), ("cannot read " + E->File).c_str());
  }
  E->View->SetOnMoveOverStruct([E](vyl::TObject*, int32_t Atom, double, vyl::TShiftState, double, double) {
    const std::string Text = Atom ? "atom " + std::to_string(Atom) + ": " +
                                        vyl::CElemSymb(E->View->Structure.GetAtNum(Atom))
                                  : std::string("no atom");
    gtk_label_set_text(GTK_LABEL(E->Status), Text.c_str());
  });

  GtkWidget* Area = E->Host.Widget();
  gtk_widget_set_vexpand(Area, true);
  GtkWidget* Box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 4);
  gtk_box_append(GTK_BOX(Box), Area);
  gtk_box_append(GTK_BOX(Box), E->Status);
  GtkWidget* Window = gtk_application_window_new(App);
  gtk_window_set_title(GTK_WINDOW(Window), Rec.Table.StrucName().c_str());
  gtk_window_set_default_size(GTK_WINDOW(Window), 480, 360);
  gtk_window_set_child(GTK_WINDOW(Window), Box);
  gtk_window_present(GTK_WINDOW(Window));
}

}  // namespace

int main(int argc, char** argv) {
  gtk_init();
  TExample E;
  E.File = argc > 1 ? argv[1] : VYL_EXAMPLE_DATA "/caffeine.mol";
  GtkApplication* App = gtk_application_new(nullptr, G_APPLICATION_NON_UNIQUE);
  g_signal_connect(App, "activate", G_CALLBACK(Activate), &E);
  const int Status = g_application_run(G_APPLICATION(App), 1, argv);  // the file is ours, not GTK's
  g_object_unref(App);
  return Status;
}
