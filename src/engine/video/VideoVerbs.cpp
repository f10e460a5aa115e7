// `expect video PATH WHAT`: the state of the VideoPlayer on an object, for scripts that check a
// video surface (WHAT: prepared, playing, frames, loops, source, error).
#include <nlohmann/json.hpp>

#include "engine/scenario/ScenarioDriver.h"
#include "platform/GameObject.h"
#include "platform/Video.h"

namespace pf {

// Adds the subject to the table the caller passes in. In the handler a[1] is the object's path and
// a[2] the property asked for. The object and its player are looked up before the property is
// examined, so a misspelt property on a missing object is reported as the missing object.
void AddVideoVerbs(ScenarioVerbs& v) {
  v.AddExpectSubject({"video", 3, [](ScenarioDriver&, const ScenarioArgs& a, std::string& out) {
                        GameObject* o = scenario::FindScriptObject(a[1]).get();
                        if (!o) return VerbResult::Failed("video: no object " + a[1]);
                        const VideoPlayer* p = o->GetComponent<VideoPlayer>();
                        if (!p) return VerbResult::Failed("video: " + a[1] + " has no VideoPlayer");
                        nlohmann::json j;
                        if (a[2] == "prepared") {
                          j = p->isPrepared();
                        } else if (a[2] == "playing") {
                          j = p->isPlaying();
                        } else if (a[2] == "frames") {
                          j = p->framesShown();
                        } else if (a[2] == "loops") {
                          j = p->loops();
                        } else if (a[2] == "source") {
                          j = p->SourcePath();
                        } else if (a[2] == "error") {
                          j = p->error();
                        } else {
                          // A word outside the list is a mistake in the script, so it is answered
                          // as wrong usage and not as a failed check.
                          return VerbResult::Usage(
                              "expected prepared, playing, frames, loops, source or error");
                        }
                        // The value goes out as JSON text: a boolean reads true or false, while a
                        // string such as the source path keeps its double quotes, which a script
                        // must expect.
                        out = j.dump();
                        return VerbResult::Ok();
                      }});
}

}  // namespace pf
