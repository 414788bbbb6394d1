"""What the scene generators share: the elements of a scene file
(docs/scene-format.md), and the files a set of scenes makes."""
import json
import os


def node(cls, props=None, children=None, member=None, node_id=None, callback=None, callback_target="root"):
    element = {"class": cls}
    if node_id:
        element["id"] = node_id
    if member:
        element["member"] = {"name": member}
    properties = dict(props or {})
    if callback:
        properties["callback"] = {"selector": callback, "target": callback_target}
    if properties:
        element["properties"] = properties
    if children:
        element["children"] = children
    return element


def embedded(file, props=None, member=None):
    element = {"class": "SceneFile", "file": file}
    if member:
        element["member"] = {"name": member}
    if props:
        element["properties"] = props
    return element


def document(root, timelines=()):
    return {"format": "gildmarch-scene", "version": 1, "root": root, "timelines": list(timelines)}


def scene_files(assets, scenes):
    """{path: bytes} of the scenes {file name: document}, in Common/ccbResources."""
    folder = os.path.join(assets, "Common", "ccbResources")
    return {os.path.join(folder, name): (json.dumps(scene, ensure_ascii=False, indent=1) + "\n").encode("utf-8")
            for name, scene in scenes.items()}
