// The application's command-line options: the general switches and one switch per registered
// functional test.
#ifndef APPOPTIONSDESCRIPTION_H
#define APPOPTIONSDESCRIPTION_H

class ProgramOptions;

//! Adds the groups "General options" and "Functional tests" to the options object. The second
//! group is built from the test registry, which this first use creates.
void AddApplicationOptions(ProgramOptions* p_options);

#endif // APPOPTIONSDESCRIPTION_H
