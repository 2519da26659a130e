// The observers of a running fit: FitSuiteObserverPrint reports progress on standard output,
// FitSuiteObserverDraw draws the real, simulated, relative-difference and chi-squared maps of
// every fit object with a status pad on ROOT canvases. The fit suite calls update() with itself
// as the subject at every evaluation and once more at its final call after the minimization.
#ifndef FITSUITEOBSERVERS_H
#define FITSUITEOBSERVERS_H

#include "IObserver.h"
#include "OutputData.h"

#include <sys/time.h>

#include <ctime>
#include <string>
#include <vector>

class TCanvas;
class TPaveText;

//! Prints a progress report on every n-th call and the fit's results at its final call.
class FitSuiteObserverPrint : public IObserver {
public:
    //! Reports on every n-th call (n > 0; otherwise Exceptions::LogicErrorException). The
    //! processor and wall times of the first report run from here.
    explicit FitSuiteObserverPrint(int n = 1);
    virtual ~FitSuiteObserverPrint() {}

    //! The subject must be a FitSuite (else Exceptions::NullPointerException). Leaves standard
    //! output in fixed notation with 2 digits after a report.
    virtual void update(IObservable* subject);

private:
    int m_call_interval;
    clock_t m_last_clock;
    struct timeval m_last_wall_time;
};

//! Draws on every n-th call but the final one. The canvases (one status canvas, one map canvas
//! per fit object, made at the first drawing) and the status text belong to ROOT and stay after
//! the observer is gone; they are not pages of the report.
class FitSuiteObserverDraw : public IObserver {
public:
    //! Draws on every n-th call (n > 0; otherwise Exceptions::LogicErrorException); canvas_name
    //! is the base of the canvas names.
    FitSuiteObserverDraw(int n = 20, const std::string& canvas_name = "FitSuiteObserverDraw");
    virtual ~FitSuiteObserverDraw() {}

    //! The subject must be a FitSuite (else Exceptions::NullPointerException); a map without an
    //! "alpha_f" or a "phi_f" axis throws Exceptions::LogicErrorException.
    virtual void update(IObservable* subject);

    //! A new map (caller owns it) of a's shape with |b - a| / b where b > 0 and 0 elsewhere; the
    //! cells of a and b are walked together in storage order, each with its own mask, until
    //! either walk ends.
    static OutputData<double>* getRelativeDifferenceMap(const OutputData<double>& a, const OutputData<double>& b);

    TCanvas* getStatusCanvas() const { return m_status_canvas; }
    const std::vector<TCanvas*>& getMapCanvases() const { return m_map_canvases; }

private:
    //! A canvas of 800 x 600 pixels divided into 2 x 2 pads.
    static TCanvas* makeCanvas(const std::string& name);

    int m_call_interval;
    std::string m_base_name;
    TPaveText* m_status_text;
    TCanvas* m_status_canvas;
    std::vector<TCanvas*> m_map_canvases;
};

#endif // FITSUITEOBSERVERS_H
