// The classes of the program that carry a run-time class record (ClassDef in their header,
// ClassImp in their source), so that they can be found by name: the drawing object DrawHelper and
// the tree records, whose class descriptions let ROOT files store them member by member.
// The lines below follow the form of a dictionary list; no dictionary generator reads them here.
#ifndef APP_APPLINKDEF_H
#define APP_APPLINKDEF_H

#ifdef __CINT__
#pragma link off all globals;
#pragma link off all classes;
#pragma link off all functions;
#pragma link C++ class DrawHelper+;
#pragma link C++ class TreeEventFitData+;
#pragma link C++ class TreeEventOutputData+;
#endif

#endif // APP_APPLINKDEF_H
