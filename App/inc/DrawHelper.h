// The program's drawing object: the registry of the canvases that make up the report, the plot
// style, the report writer, the magnifier of registered canvases, the sketch of a multilayer's
// layer stack and the 3D view of a meso crystal.
#ifndef DRAWHELPER_H
#define DRAWHELPER_H

#include "ISingleton.h"

#include "TObject.h"

#include <string>
#include <vector>

class MultiLayer;
class TCanvas;

//! The process-wide drawing object. Canvases made through createAndRegisterCanvas() are the pages
//! of the report, in the order of their registration; they belong to ROOT, the registry only points
//! to them. Copies are refused by ISingleton.
class DrawHelper : public ISingleton<DrawHelper>, public TObject
{
public:
    DrawHelper();
    virtual ~DrawHelper();

    //! Installs the plot style "Scattering" and makes ROOT apply it to everything it draws.
    static void SetStyle();

    //! A new canvas registered for the report, with the magnifier connected; a width or height of 0
    //! takes the default size.
    TCanvas* createAndRegisterCanvas(std::string name, std::string title, int xsize = 0,
                                     int ysize = 0);

    //! Writes the report "./report_<date>_<time>.pdf" in the working directory, one page per
    //! registered canvas, and "./report_<date>_<time>.root" holding the canvases themselves.
    //! Returns false, after an error on standard error, when a file could not be written; with no
    //! canvas to show, no PDF is written (the message says so) and the ROOT file is empty.
    //! Both files are written aside and take their names when complete; should a report of that
    //! name exist already (two runs in one second), a warning says so and this one is written as
    //! "report_<date>_<time>_2" (or the next free number).
    bool saveReport();

    //! The older report writer: "report.pdf" in the working directory, one portrait page per
    //! canvas ROOT knows of (but the report's master canvas), each keeping its aspect ratio.
    static void SaveReportPDFObsolete();

    //! Connects the magnifier to the canvas: a double click with the left button on one of its
    //! pads opens a copy of that pad alone on a new canvas of 1024 x 768 pixels. Connecting a
    //! canvas again keeps one connection.
    void SetMagnifier(TCanvas* c);

    //! The magnifier's slot for a canvas's ProcessedEvent signal: for a double click of button 1
    //! (event 61) at the canvas pixel (px, py), the pad there is copied onto a new canvas named by
    //! the sending canvas's title, "_" and the time in seconds since the epoch; the new canvas is
    //! not registered. Other events, and calls from anything but a live canvas, do nothing.
    void ExecuteMagnifier(Int_t event, Int_t px, Int_t py, TObject* sel);

    //! Sketches the layer stack of the multilayer into the current pad: one box per layer with its
    //! material's name, and a dotted line at each interface. The sample stays the caller's.
    void DrawMultilayer(const MultiLayer* sample);

    //! Shows the meso crystal that decorates the second layer of the multilayer in the 3D view
    //! (gEve, made when needed): the three lattice vectors as arrows, and the spheres of 4 x 9 x 9
    //! lattice cells within a cone-like outline. A sample of another make throws, naming what is
    //! missing; the view exists by then. The sample stays the caller's.
    void DrawMesoCrystal(const MultiLayer* sample);

    //! Deletes a registered canvas and takes it out of the report, as if it had never been
    //! made: for a page whose drawing failed. A canvas that is not registered is only deleted.
    void deleteRegisteredCanvas(TCanvas* canvas);

    //! The registered canvases, in the order of their registration.
    const std::vector<TCanvas*>& getRegisteredCanvases() const { return m_registered_canvases; }

private:
    friend class ISingleton<DrawHelper>;

    //! The registered canvases that still exist: a canvas that ROOT has deleted meanwhile (its
    //! window closed, or replaced by a canvas of the same name) is left out.
    std::vector<TCanvas*> getLiveCanvases() const;

    //! Writes the canvases into the ROOT file root_name, each under its own name (no canvas: an
    //! empty file); false when it could not be written.
    bool writeReportRootFile(const std::string& root_name, const std::vector<TCanvas*>& canvases);
    //! The report's pages, one per canvas, into the PDF file pdf_name; false when a write failed.
    bool writeReportPdf(const std::string& pdf_name, const std::vector<TCanvas*>& canvases);

    int m_default_canvas_xsize; //!< pixels, for canvases made without a width and the report
    int m_default_canvas_ysize; //!< pixels, likewise for the height
    std::vector<TCanvas*> m_registered_canvases; //!< not owned; entries are never removed
    std::vector<std::string> m_registered_names; //!< the names the canvases had when registered

    ClassDefOverride(DrawHelper, 1)
};

#endif // DRAWHELPER_H
