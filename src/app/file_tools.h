// The small file tools of the Survey, Tools and Help menus: viewing a text
// file, renaming a file, listing a directory, browsing a survey file and
// choosing the data directory.
#pragma once
#include <string>

namespace qx::app {

// Shows a text file in the report viewer with printing offered; when the
// user prints, the file is read again into the chosen channel.
void viewTextFile(const std::string& name);
// Tools "@View a text file": asks for the name, pre-filled with the last one.
void viewTextFileTool();
// Tools "rename a file": a file of the current directory gets a new name there.
void renameFile();
// Tools "directory list": a drive and directory, its free space, its files.
void listDirectoryTool();
// Survey "browse survey": a survey file of the data directory in the viewer.
void browseSurvey();
// Survey "select @Drive": a new data directory. True when it changed.
bool selectDataDirectory();

}  // namespace qx::app
