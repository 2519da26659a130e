// Instrument: the beam and the detector of a simulation, held by value. Its parameter tree holds
// the beam's and the detector's parameters (".../Instrument/Beam/intensity").
#ifndef KORVANE_INSTRUMENT_H
#define KORVANE_INSTRUMENT_H

#include "Beam.h"
#include "Detector.h"
#include "IParameterized.h"

class Instrument : public IParameterized {
public:
    Instrument();
    Instrument(const Instrument& other);
    Instrument& operator=(const Instrument& other);
    virtual ~Instrument() {}

    Beam& getBeam() { return m_beam; }
    const Beam& getBeam() const { return m_beam; }
    Detector& getDetector() { return m_detector; }
    const Detector& getDetector() const { return m_detector; }

    virtual std::string addParametersToExternalPool(std::string path, ParameterPool* external_pool,
                                                    int copy_number = -1) const;

private:
    Detector m_detector;
    Beam m_beam;
};

#endif // KORVANE_INSTRUMENT_H
