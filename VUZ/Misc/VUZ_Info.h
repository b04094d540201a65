// What the library knows about itself and the running program.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Containers/VUZ_String.h"

namespace VUZ {

class VUZ_API CZPK_Info {
public:
    CZPK_Info();

    const char* GetCompName() const { return m_compName.GetString(); }
    const char* GetApplicationName() const { return m_appName.GetString(); }
    const char* GetApplicationVersion() const { return m_appVersion.GetString(); }
    const char* GetBuildTimeDate() const { return m_buildTimeDate.GetString(); }
    // the running executable's folder, ending in "/"
    const char* GetHomeDir() const { return m_homeDir.GetString(); }
    const char* GetAppIniFile() const { return m_appIniFile.GetString(); }
    const char* GetScriptFilename() const { return m_scriptFilename.GetString(); }
    bool IsDevelopmentMachine() const { return m_developmentMachine; }

    void SetCompName(const CZPK_String& name) { m_compName = name; }
    void SetAppIniFile(const CZPK_String& file) { m_appIniFile = file; }
    void SetScriptFilename(const CZPK_String& file) { m_scriptFilename = file; }
    void SetDevelopmentMachine(bool on) { m_developmentMachine = on; }
    // A folder ending in "/" (one is added when missing); tests and hosts with their own layout.
    void SetHomeDir(const char* folder);

    // Product version text of the named module file (the running executable when null);
    // empty when the file has none.
    static void GetApplicationVersion(CZPK_String& version, const char* moduleFile);

    // "VUZ Interface - version <before the last '.'>[ : build <after it>]"
    static CZPK_String BuildApplicationName(const char* version);

private:
    CZPK_String m_compName;
    CZPK_String m_appName;
    CZPK_String m_appVersion;
    CZPK_String m_buildTimeDate;
    CZPK_String m_homeDir;
    CZPK_String m_appIniFile;
    CZPK_String m_scriptFilename;
    bool m_developmentMachine = false;
};

extern VUZ_API CZPK_Info Info;

} // namespace VUZ
