"""The layers check finds what runs back up: an include or a forward
declaration of a higher layer or engine module, and a circle of modules."""
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import check_layers  # noqa: E402


class LayersCheck(unittest.TestCase):
    def tree(self, files):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        root = pathlib.Path(folder.name)
        for name, text in files.items():
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(text)
        return check_layers.check(root)

    BASE = {
        "engine/base/ref.h": "class Ref {\n};\n",
        "engine/scene/node.h": '#include "engine/base/ref.h"\nclass Node : public Ref {\n};\n',
        "engine/director/director.h": '#include "engine/scene/node.h"\nclass Director {\n};\n',
        "app/state.h": '#include "engine/scene/node.h"\nclass Node;\n',
        "overlay/panel.h": "class Panel {\n};\n",
    }

    def test_downward_dependencies_pass(self):
        self.assertEqual(self.tree(self.BASE), [])

    def test_each_way_back_up_is_named(self):
        cases = [
            ("engine/scene/node.cpp", '#include "engine/director/director.h"\n',
             "engine/scene/node.cpp:1 includes engine/director/"),
            ("engine/base/log.h", "class Node;\n", "engine/base/log.h:1 declares Node of engine/scene"),
            ("app/held.h", "class Panel;\n", "app/held.h:1 declares Panel of overlay"),
            ("engine/scene/sprite.cpp", '#include "app/state.h"\n',
             "engine/scene/sprite.cpp:1 includes app/"),
        ]
        for name, text, expected in cases:
            with self.subTest(name=name):
                self.assertIn(expected, self.tree({**self.BASE, name: text}))

    def test_a_module_without_a_place_in_the_order_is_named(self):
        problems = self.tree({**self.BASE, "engine/physics/body.h": "class Body {\n};\n"})
        self.assertIn("engine/physics/ has no place in ENGINE_MODULES", problems)

    def test_a_circle_of_modules_is_named(self):
        problems = self.tree({**self.BASE, "engine/base/ref.cpp": '#include "engine/scene/node.h"\n'})
        self.assertIn("circle between engine/base, engine/scene", problems)


if __name__ == "__main__":
    unittest.main()
